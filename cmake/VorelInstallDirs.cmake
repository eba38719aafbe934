# Where an installed Vorel keeps its parts, relative to the install prefix.
# Parts of the tree that install files of their own use these too.
include(GNUInstallDirs)
if(WIN32)
  # One folder, as Windows programs come: vorel.exe beside the stand-ins, so
  # that folder is the compiler directory; the runtime and the examples in
  # folders of their own.
  set(VOREL_INSTALL_BINDIR ".")
  set(VOREL_INSTALL_TOOLCHAINDIR ".")
  set(VOREL_INSTALL_RUNTIMEDIR "runtime")
  set(VOREL_INSTALL_EXAMPLESDIR "examples")
  return()
endif()
set(VOREL_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}")
set(VOREL_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/vorel")
set(VOREL_INSTALL_RUNTIMEDIR "${VOREL_INSTALL_DATADIR}/runtime")
set(VOREL_INSTALL_EXAMPLESDIR "${VOREL_INSTALL_DATADIR}/examples")
# The free tool chain: programs of Vorel's own that users never start by
# name, so they stay out of bin/ (and out of the multiarch library folder).
set(VOREL_INSTALL_TOOLCHAINDIR "lib/vorel/sdcc")
