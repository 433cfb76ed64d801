# What `cmake --install` puts where: the three programs side by side (lptool
# finds lploader beside itself), their manual pages, the udev rule and the
# sample pattern.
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
endif()
install(FILES packaging/man/lptool.1 packaging/man/lploader.1 packaging/man/tn7sim.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/udev/60-tn7usb.rules DESTINATION ${LP_UDEV_RULES_DIR})
install(FILES resources/samples/heart.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/tn7link/samples)
