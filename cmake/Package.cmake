# Installing and packaging the desktop game as Linux games are installed:
#   prefix/bin/ringshot, prefix/share/ringshot/content (found by the program from its own folder),
#   prefix/share/applications/ringshot.desktop, prefix/share/icons/hicolor/NxN/apps/ringshot.png.
# `cpack` (in the build folder) makes a .deb for Debian 12 with the libraries' packages as dependencies.

# The icon is drawn by the game's own painter at every size, at build time.
add_executable(ringshot_icon ${CMAKE_SOURCE_DIR}/packaging/icon_main.cpp)
target_link_libraries(ringshot_icon PRIVATE ringshot_app)
set(RINGSHOT_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${RINGSHOT_ICON_DIR}/hicolor/512x512/apps/ringshot.png
  COMMAND ringshot_icon ${CMAKE_SOURCE_DIR}/content ${RINGSHOT_ICON_DIR}
  DEPENDS ringshot_icon ${CMAKE_SOURCE_DIR}/content/palette.json
  COMMENT "Drawing the game's icon")
add_custom_target(ringshot_icons ALL DEPENDS ${RINGSHOT_ICON_DIR}/hicolor/512x512/apps/ringshot.png)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/ringshot.desktop DESTINATION share/applications)
install(DIRECTORY ${RINGSHOT_ICON_DIR}/ DESTINATION share/icons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ringshot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Ringshot")
set(CPACK_PACKAGE_CONTACT "Ringshot developers <ringshot@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tap-arcade game: break the turning ring of coloured shields")
set(CPACK_PACKAGE_DESCRIPTION "A casual arcade game played by tapping. A ring of eight coloured shield pieces
turns around a face; tap (or press Space) to throw the next bubble of the queue straight up and break the
piece of its colour. Combos, power-ups, lives and saved progress.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages come from what the program links (dpkg-shlibdeps); the font is read by path and
# named here, and xdg-open is only needed to open addresses.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)

# The package as a player gets it: made, unpacked and played from a scratch root, installed by dpkg. Not in
# sanitizer builds, whose program needs the sanitizer runtime beside it.
if(RINGSHOT_TESTS AND NOT RINGSHOT_SANITIZE)
  add_test(NAME package.DebUnpacksPlaysAndInstalls
    COMMAND ${CMAKE_SOURCE_DIR}/tests/package/deb-test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package.DebUnpacksPlaysAndInstalls PROPERTIES TIMEOUT 300)
endif()
