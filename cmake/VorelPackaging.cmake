# The Debian package (`cpack -G DEB`, or scripts/package.sh): what
# `cmake --install` installs, under /usr, with the project's version. A
# Windows build makes vorel-VERSION-win64.zip instead (scripts/package.sh
# windows): one folder to unpack anywhere.
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME vorel)
  set(CPACK_PACKAGE_FILE_NAME "vorel-${PROJECT_VERSION}-win64")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_STRIP_FILES ON)
  include(CPack)
  return()
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorel)
set(CPACK_PACKAGE_VENDOR "Vorel")
set(CPACK_PACKAGE_CONTACT "Vorel developers <vorel@localhost>" CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# The summary is the project's description; CPack indents these lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vorel reads a ladder program saved as a .pmw file, translates every
instruction into one line of C, builds it with an 8051 tool chain (Keil C51,
or the free stand-ins on SDCC in ${CPACK_PACKAGING_INSTALL_PREFIX}/${VOREL_INSTALL_TOOLCHAINDIR}/)
and downloads the image to the board's loader over a serial port.
It has a dialog (vorel-gui) and a command-line tool (vorel).")
# The libraries the programs link, found by dpkg-shlibdeps; the dialog also
# needs a Qt platform plugin, which it loads at run time where shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The free tool chain runs SDCC; with Keil's tools it is not needed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "sdcc")
include(CPack)
