# The layer rule of the source tree: engine <- framework <- game <- app, and no include runs back up.
#   - Only the engine sees SDL and Box2D (it links them privately): no file under framework/, game/ or app/
#     includes their headers.
#   - engine/core includes no other part of the engine, and nothing in engine/ includes framework/, game/ or
#     app/; nothing in framework/ includes game/ or app/, nothing in game/ includes app/.
#   - The framework's folders are layers, each including only folders of the layers below it (folders of
#     one layer do not include each other):
#       save < core < tween, audio, analytics, notifications, automation < ads < ui < facade
#     A folder of framework/ that is in no layer is reported too: give it its place in FRAMEWORK_LAYERS.
#   - The game's: model < play < view; and play includes nothing that shows or sounds: neither game/view nor
#     framework/ui, framework/audio or engine/audio.
# Checked before the layers above the engine are built, and as a test (tests/layers/fixture holds one file
# for each way of breaking it).
#   cmake -DROOT=<source dir> -P cmake/CheckLayers.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers: give -DROOT=<source dir>")
endif()

set(FRAMEWORK_LAYERS "save" "core" "tween|audio|analytics|notifications|automation" "ads" "ui" "facade")
set(GAME_LAYERS "model" "play" "view")
# What game/play never includes, whatever its place.
set(PLAY_NEVER "game/view" "framework/ui" "framework/audio" "engine/audio")

# rank_<top>_<folder> := the index of the folder's layer.
foreach(top framework game)
  string(TOUPPER "${top}_LAYERS" layers_var)
  set(rank 0)
  foreach(layer ${${layers_var}})
    string(REPLACE "|" ";" folders "${layer}")
    foreach(folder ${folders})
      set(rank_${top}_${folder} ${rank})
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()
endforeach()

set(offences "")
set(tops engine framework game app)
foreach(top ${tops})
  file(GLOB_RECURSE files ${ROOT}/${top}/*.h ${ROOT}/${top}/*.hpp ${ROOT}/${top}/*.cpp ${ROOT}/${top}/*.cc)
  foreach(f ${files})
    file(RELATIVE_PATH rel ${ROOT} ${f})
    string(REGEX MATCH "^[a-z]+/[A-Za-z0-9_]+/" from_folder "${rel}")
    string(REGEX REPLACE "^[a-z]+/([A-Za-z0-9_]+)/$" "\\1" from_sub "${from_folder}")
    string(REGEX REPLACE "/$" "" from_folder "${from_folder}")
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(l ${lines})
      string(STRIP "${l}" l)
      string(REGEX REPLACE "^#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" target "${l}")
      set(why "")
      if(NOT top STREQUAL "engine" AND target MATCHES "^(SDL[^/]*\\.h|SDL2/|box2d/|Box2D/)")
        set(why "only the engine sees SDL and Box2D: reach the platform through the engine's own headers")
      elseif(NOT target MATCHES "^(engine|framework|game|app)/")
        continue()
      endif()
      string(REGEX MATCH "^[a-z]+" to_top "${target}")
      string(REGEX MATCH "^[a-z]+/[A-Za-z0-9_]+" to_folder "${target}")
      string(REGEX REPLACE "^[a-z]+/" "" to_sub "${to_folder}")
      list(FIND tops ${top} from_index)
      list(FIND tops "${to_top}" to_index)
      if(why)
      elseif(to_index GREATER from_index)
        set(why "${top}/ includes nothing of ${to_top}/, which is built on it")
      elseif(rel MATCHES "^engine/core/" AND to_top STREQUAL "engine" AND NOT to_folder STREQUAL "engine/core")
        set(why "engine/core includes nothing above it")
      elseif(top STREQUAL "framework" AND to_top STREQUAL "framework" AND NOT from_sub STREQUAL to_sub)
        if(NOT DEFINED rank_framework_${from_sub})
          set(why "framework/${from_sub} is in no layer: give it its place in FRAMEWORK_LAYERS")
        elseif(NOT DEFINED rank_framework_${to_sub})
          set(why "framework/${to_sub} is in no layer: give it its place in FRAMEWORK_LAYERS")
        elseif(NOT rank_framework_${to_sub} LESS rank_framework_${from_sub})
          set(why "framework/${from_sub} does not sit above framework/${to_sub}")
        endif()
      elseif(top STREQUAL "game" AND from_sub STREQUAL "play" AND to_folder IN_LIST PLAY_NEVER)
        set(why "game/play includes nothing that shows or sounds")
      elseif(top STREQUAL "game" AND to_top STREQUAL "game" AND NOT from_sub STREQUAL to_sub
             AND DEFINED rank_game_${from_sub} AND DEFINED rank_game_${to_sub})
        if(NOT rank_game_${to_sub} LESS rank_game_${from_sub})
          set(why "game/${from_sub} does not sit above game/${to_sub}")
        endif()
      endif()
      if(why)
        list(APPEND offences "  ${rel}: ${l} (${why})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(offences)
  list(SORT offences)
  string(REPLACE ";" "\n" text "${offences}")
  message(FATAL_ERROR "Layer rule broken (every include points down: engine <- framework <- game <- app, and "
                      "the layers inside them; see cmake/CheckLayers.cmake):\n${text}")
endif()
