# What `cmake --install` puts where: the programs side by side (lptool
# finds lploader beside itself), their manual pages, the udev rule, the
# sample pattern, and for the windowed program its menu entry, icon,
# AppStream data and the file types of the patterns it opens.
include(GNUInstallDirs)

# udev reads rules from /usr/lib/udev/rules.d and /etc/udev/rules.d only, so a
# /usr/local install must point this at /etc/udev/rules.d to take effect.
# A relative folder is taken under the install prefix.
set(LP_UDEV_RULES_DIR "lib/udev/rules.d"
    CACHE STRING "Folder for the udev rule of the box's USB adapter")

install(TARGETS lptool lploader tn7sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(LP_BUILD_GUI)
  # LpUtil finds its packages and help pages in ../share/tn7link beside it.
  install(TARGETS LpUtil RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES packaging/man/LpUtil.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  # Desktop integration, all named by the program's desktop id.
  install(FILES packaging/desktop/${LP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES packaging/desktop/${LP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES packaging/desktop/tn7link.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  foreach(size 16 22 24 32 48 64 128 256)
    install(FILES resources/program/icons/IDI_LP-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${LP_APP_ID}.png)
  endforeach()
  install(FILES resources/program/icons/IDI_LP.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${LP_APP_ID}.svg)
endif()
install(FILES packaging/man/lptool.1 packaging/man/lploader.1 packaging/man/tn7sim.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/udev/60-tn7usb.rules DESTINATION ${LP_UDEV_RULES_DIR})
install(FILES resources/samples/heart.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/tn7link/samples)
