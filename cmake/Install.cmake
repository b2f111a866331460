# Installation into the standard places and the Debian package.
# The program finds its data in ../share/calyx-music beside its bin/ folder.
include(GNUInstallDirs)

set(CALYX_DATA_DEST ${CMAKE_INSTALL_DATADIR}/calyx-music)

install(TARGETS calyx-music-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(CALYX_BUILD_GUI)
  install(TARGETS calyx-music RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/data/calyx-music.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/data/calyx-music-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME calyx-music.xml)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/apps/calyx-music.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

# The program data as the build lays it out beside the executables.
install(DIRECTORY ${CALYX_PROGRAM_DIR}/Templates ${CALYX_PROGRAM_DIR}/help DESTINATION ${CALYX_DATA_DEST}
        OPTIONAL)
install(FILES ${CALYX_PROGRAM_DIR}/template.bin ${CALYX_PROGRAM_DIR}/demo.muf DESTINATION ${CALYX_DATA_DEST})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME calyx-music)
set(CPACK_PACKAGE_VENDOR "Norvane Data")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Catalog for a private music collection")
set(CPACK_PACKAGE_CONTACT "Norvane Data <support@calyxmusic.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Icons in menus and the toolbar are SVG.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
