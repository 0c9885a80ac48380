# The Debian package, made by "cpack -G DEB" from the install rules beside this file.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${OMENDAY_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Quorvane Softwares")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rune stone of the day in the notification area")
set(CPACK_PACKAGE_DESCRIPTION "\
Zell Omenday draws one of 25 rune stones once a day and shows its picture,
name, meaning, keywords and other names. It lives in the notification area
and brings the day's rune up at a time of day the user chooses. It can start
at login.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# A package carries no debug information; it would make it many times larger.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${OMENDAY_DEBIAN_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${OMENDAY_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${OMENDAY_SITE_BASE}/zell-free-omenday/ssd.php?page=home-page")
# The libraries the program links are read from the binary by dpkg-shlibdeps. It cannot see what
# the program loads at run time: the JPEG and ICO image plugins and the X11 platform plugin
# (libqt6gui6 on Debian 12), and DejaVu Sans, which the texts fall back to where Verdana is
# missing.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6gui6 (>= 6.4), fonts-dejavu-core")
# In a Wayland session the program runs through Xwayland, on the X11 platform plugin above;
# Wayland desktops bring Xwayland along. Qt's Wayland plugin serves only a user who chooses the
# native platform (QT_QPA_PLATFORM=wayland), or a session without Xwayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xwayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/screenshots/")

include(CPack)
