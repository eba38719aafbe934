# What `cmake --install` puts where. Nothing installed refers to the source
# or build tree: the programs need no paths of their own, and users point
# `--header` and `--compiler-dir` at the installed runtime and tool chain.
# The dialog needs Qt; a build without it (the Windows cross-build) has vorel alone.
foreach(program vorel vorel-gui)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${VOREL_INSTALL_BINDIR})
  endif()
endforeach()

# The free tool chain, in a folder of its own: the compiler directory.
install(TARGETS standin_c51 standin_bl51 standin_oh51 RUNTIME DESTINATION ${VOREL_INSTALL_TOOLCHAINDIR})
# The applied-instruction groups and the Modbus slave C51.exe includes, beside it as in the build tree.
foreach(folder fx modbus)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/runtime/${folder}/ DESTINATION ${VOREL_INSTALL_TOOLCHAINDIR}/include/${folder}
          FILES_MATCHING PATTERN "*.h")
endforeach()

# Everything the runtime ships, whatever files it grows; its generators stay behind.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/runtime/ DESTINATION ${VOREL_INSTALL_RUNTIMEDIR}
        PATTERN "CMakeLists.txt" EXCLUDE
        PATTERN "*.py" EXCLUDE
        PATTERN "__pycache__" EXCLUDE)

# The example ladders: instruction lists and program files, not what building them leaves.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${VOREL_INSTALL_EXAMPLESDIR}
        FILES_MATCHING PATTERN "*.il" PATTERN "*.pmw")

if(WIN32)
  # What the folder is and how it finds SDCC and the board, in Chinese and English.
  install(FILES ${PROJECT_SOURCE_DIR}/res/README-windows.txt DESTINATION . RENAME README.txt)
  return()
endif()

# The dialog in the desktop's menus.
foreach(size IN ITEMS 16 32 64)
  install(FILES ${PROJECT_SOURCE_DIR}/res/icon128_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME vorel.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/res/vorel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
