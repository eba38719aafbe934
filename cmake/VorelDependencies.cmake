# The libraries Vorel builds on, all from Debian packages.
if(VOREL_QT)
  find_package(Qt6 6.2 REQUIRED COMPONENTS Core Gui Widgets SerialPort)
endif()
# CLI11 is header-only. A cross-build takes Debian's headers through a folder
# holding only them: the host's include folder itself would hide the
# target's own C library headers.
if(CMAKE_CROSSCOMPILING)
  find_path(VOREL_CLI11_HEADERS CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/cli11)
  file(CREATE_LINK ${VOREL_CLI11_HEADERS}/CLI ${CMAKE_BINARY_DIR}/cli11/CLI SYMBOLIC)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/cli11)
else()
  find_package(CLI11 REQUIRED)
endif()
if(NOT BUILD_TESTING)
  return()
endif()

if(VOREL_QT)
  find_package(Qt6 6.2 REQUIRED COMPONENTS Test)
endif()
# A cross-build has no GoogleTest for its target: it compiles the sources of
# Debian's googletest package (VOREL_GTEST_SOURCE_DIR=/usr/src/googletest).
set(VOREL_GTEST_SOURCE_DIR "" CACHE PATH "Build GoogleTest from these sources instead of the installed one")
if(VOREL_GTEST_SOURCE_DIR)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${VOREL_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()
enable_testing()
include(GoogleTest)
