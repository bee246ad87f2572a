# The Debian package `scripts/package` makes with CPack: what `cmake
# --install` lays out below /usr. The libraries it needs are found by
# dpkg-shlibdeps; what the program loads without linking it is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR Korvath)
set(CPACK_PACKAGE_CONTACT "Quorvane developers <quorvane@korvath.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "playbook for water polo coaches")
set(CPACK_PACKAGE_DESCRIPTION "Keep plays and drills in categories, draw every sequence of a play on a pool
sketch, explain it in formatted text, watch the play animate and publish it
as print, PDF, web pages, animated GIF, Flash movie, images or e-mail.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window system plug-ins, the metric twin of Arial every sketch is
# laid out with, and xdg-email for the mail client.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quorvane.korvath.invalid")
include(CPack)
