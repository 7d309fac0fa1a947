# A desktop build links SDL_ttf into the program with its calls into SDL renamed to RingshotTtfHost_SDL_*
# (engine/render/detail/TtfHost.cpp): text is measured with FreeType and HarfBuzz alone, and SDL itself is
# opened at run time only by a run that shows or sounds something (engine/platform/SdlLibrary.h).
# Defines RINGSHOT_TTF_HOSTED_ARCHIVE (the renamed copy of Debian's libSDL2_ttf.a), the target
# ringshot_ttf_hosted that makes it, and RINGSHOT_TTF_DEPENDENCIES (what it links against).

find_program(RINGSHOT_OBJCOPY NAMES objcopy REQUIRED)
find_library(RINGSHOT_FREETYPE NAMES freetype REQUIRED)
find_library(RINGSHOT_HARFBUZZ NAMES harfbuzz REQUIRED)
get_target_property(RINGSHOT_TTF_STATIC SDL2_ttf::SDL2_ttf-static IMPORTED_LOCATION)
if(NOT RINGSHOT_TTF_STATIC)
  message(FATAL_ERROR "libSDL2_ttf.a not found: install the Debian package libsdl2-ttf-dev")
endif()

# Every SDL function SDL_ttf calls; TtfHost.cpp serves each. A newer SDL_ttf calling another one fails to link
# with that SDL_ name undefined: add it to both.
set(RINGSHOT_TTF_SDL_CALLS
  SDL_CreateRGBSurfaceWithFormatFrom SDL_Error SDL_FreeSurface SDL_HasSSE2 SDL_RWFromFile SDL_RWclose SDL_RWread
  SDL_RWseek SDL_RWsize SDL_RWtell SDL_SetColorKey SDL_SetError SDL_SetSurfaceBlendMode SDL_free SDL_malloc
  SDL_memcpy SDL_memset SDL_realloc SDL_strlen SDL_utf8strlen)
# HarfBuzz calls SDL_ttf makes that the program serves itself (see TtfHost.cpp): a HarfBuzz font made for
# one size of a font file shares that file's layout tables and shaping plans with every other size.
set(RINGSHOT_TTF_HARFBUZZ_CALLS hb_ft_font_create)
set(map "")
foreach(name ${RINGSHOT_TTF_SDL_CALLS} ${RINGSHOT_TTF_HARFBUZZ_CALLS})
  string(APPEND map "${name} RingshotTtfHost_${name}\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/ttf_host_symbols.txt "${map}")

set(RINGSHOT_TTF_HOSTED_ARCHIVE ${CMAKE_BINARY_DIR}/libringshot_sdl2_ttf.a)
add_custom_command(OUTPUT ${RINGSHOT_TTF_HOSTED_ARCHIVE}
  COMMAND ${RINGSHOT_OBJCOPY} --redefine-syms=${CMAKE_BINARY_DIR}/ttf_host_symbols.txt ${RINGSHOT_TTF_STATIC}
          ${RINGSHOT_TTF_HOSTED_ARCHIVE}
  DEPENDS ${RINGSHOT_TTF_STATIC} ${CMAKE_BINARY_DIR}/ttf_host_symbols.txt
  COMMENT "SDL_ttf with its SDL calls served by the program")
add_custom_target(ringshot_ttf_hosted DEPENDS ${RINGSHOT_TTF_HOSTED_ARCHIVE})
set(RINGSHOT_TTF_DEPENDENCIES ${RINGSHOT_FREETYPE} ${RINGSHOT_HARFBUZZ})
find_path(RINGSHOT_HARFBUZZ_INCLUDE hb-ft.h PATH_SUFFIXES harfbuzz REQUIRED)
find_path(RINGSHOT_FREETYPE_INCLUDE ft2build.h PATH_SUFFIXES freetype2 REQUIRED)
set(RINGSHOT_TTF_INCLUDE_DIRS ${RINGSHOT_HARFBUZZ_INCLUDE} ${RINGSHOT_FREETYPE_INCLUDE})
