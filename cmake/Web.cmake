# The browser build (Emscripten): the libraries come from the prefix scripts/web.sh builds from Debian's
# source packages; the program is ringshot.js + ringshot.wasm + ringshot.data (content and font), started by
# a page of our own (web/ringshot.html), since Debian's emcc cannot write the .html itself.

# The stb backend of SDL2_image reads and writes PNG itself, but its package file still asks for libpng
# and libjpeg: stand-ins with nothing in them answer.
foreach(dep JPEG::JPEG PNG::PNG)
  if(NOT TARGET ${dep})
    add_library(${dep} INTERFACE IMPORTED)
  endif()
endforeach()
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_image REQUIRED)
# Static-only builds export only the -static names.
foreach(lib SDL2_ttf SDL2_image)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

set(RINGSHOT_TESTS OFF CACHE BOOL "" FORCE)
set(RINGSHOT_BENCH OFF CACHE BOOL "" FORCE)
set(CMAKE_EXECUTABLE_SUFFIX ".js")
# The content reader reports broken JSON by catching the parser's exception: both sides must have them.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
add_link_options(-fexceptions)

set(RINGSHOT_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
set(RINGSHOT_WEB_FONTS /usr/share/fonts/truetype/dejavu)

function(ringshot_web_program target)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sEXIT_RUNTIME=1
    # SDL's audio and main loop call these from JavaScript; the list goes in a file, since CMake eats `$`.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${RINGSHOT_WEB_DIR}/library-funcs.json"
    "-sEXPORTED_FUNCTIONS=@${RINGSHOT_WEB_DIR}/exported-functions.json"
    "-sEXPORTED_RUNTIME_METHODS=[\"ccall\",\"UTF8ToString\"]"
    -lidbfs.js
    # (SHELL: keeps CMake from folding the repeated flags into one.)
    "SHELL:--pre-js ${RINGSHOT_WEB_DIR}/storage.js"
    # Content where the program looks for it (RINGSHOT_CONTENT_DIR, set by storage.js); the fonts at the
    # very paths the font library opens.
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/ringshot/content"
    "SHELL:--preload-file ${RINGSHOT_WEB_FONTS}/DejaVuSans.ttf@${RINGSHOT_WEB_FONTS}/DejaVuSans.ttf"
    "SHELL:--preload-file ${RINGSHOT_WEB_FONTS}/DejaVuSans-Bold.ttf@${RINGSHOT_WEB_FONTS}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${RINGSHOT_WEB_DIR}/storage.js ${RINGSHOT_WEB_DIR}/library-funcs.json ${RINGSHOT_WEB_DIR}/exported-functions.json)
  # The packed data follows the content: a changed file relinks.
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${content_files})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/ringshot.html
    COMMAND ${CMAKE_COMMAND} -E copy ${RINGSHOT_WEB_DIR}/ringshot.html ${CMAKE_BINARY_DIR}/ringshot.html
    DEPENDS ${RINGSHOT_WEB_DIR}/ringshot.html
    COMMENT "Copying the page")
  add_custom_target(${target}_page ALL DEPENDS ${CMAKE_BINARY_DIR}/ringshot.html)
endfunction()
