# What `cmake --install` puts where: the two programs, the files the program
# reads beside itself, and what a desktop needs to list it, show its icon
# and open its files with it.
install(TARGETS quorvane quorvane-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QUORVANE_SAMPLES} DESTINATION ${QUORVANE_INSTALL_FILES})

set(QUORVANE_PACKAGING ${CMAKE_CURRENT_LIST_DIR})
install(FILES ${QUORVANE_PACKAGING}/quorvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUORVANE_PACKAGING}/quorvane-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME quorvane.xml)
install(FILES ${QUORVANE_PACKAGING}/icons/quorvane.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${QUORVANE_PACKAGING}/icons/quorvane-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME quorvane.png)
endforeach()
