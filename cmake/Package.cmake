# The Debian package tn7link_<version>_<arch>.deb, made by CPack's DEB
# generator from what cmake/Install.cmake installs (scripts/package.sh runs
# it on a release build). The dependencies are read from the programs
# (dpkg-shlibdeps); the maintainer scripts only make udev re-read its rules.
# cmake/DebianStaging.cmake finishes the staged tree as Debian wants it:
# compressed manual pages, the copyright file and the changelog.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tn7link)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Veltrano")
# A placeholder address until the project has a domain of its own (the
# AppStream id uses the same one).
set(CPACK_PACKAGE_CONTACT "TN7 Link maintainers <maintainers@tn7link.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "PC software for the TN7USB knitting-machine interface box")
set(CPACK_PACKAGE_DESCRIPTION
"The TN7USB box sits between the computer, through a USB serial adapter, and a
domestic single-bed knitting machine. This package holds the computer's side:

 * LpUtil, the windowed utility: finds the box, shows its identity and the
   pattern it holds, updates its firmware, with help in five languages;
 * lptool, the command-line tool: reads patterns in about twenty formats,
   converts, sends and knits them, queries and calibrates the box;
 * lploader, the firmware downloader;
 * tn7sim, a simulated box, also built into the programs as the port sim.

The udev rule gives the group dialout the adapter's port and sets its latency
timer to 1 ms; users who knit join that group.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its window-system plugins at run time, so no library link names
# them; the help pages open in the desktop's browser through xdg-open, and
# the rule needs udev.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "udev, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_SOURCE_DIR}/packaging/debian/postinst ${CMAKE_SOURCE_DIR}/packaging/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Read by DebianStaging.cmake (CPack hands on the variables named CPACK_*).
set(CPACK_LP_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebianStaging.cmake)

include(CPack)
