# `cpack -G DEB` in the build folder makes an installable package of the program. Its dependencies name every
# run-time package the program needs; scripts/install-deps.sh installs the same ones.
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gestionnaire de tâches personnel")
set(CPACK_PACKAGE_CONTACT "Velmora <velmora@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgtk-3-0 (>= 3.24), libwebkit2gtk-4.1-0 (>= 2.40), libglib2.0-0, libstdc++6, xdg-utils")
include(CPack)
