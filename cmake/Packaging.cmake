# `cpack -G DEB` in the build folder makes velmara_<version>_<arch>.deb for Debian 12.
set(CPACK_PACKAGE_NAME velmara)
set(CPACK_PACKAGE_VENDOR "Ostrand")
set(CPACK_PACKAGE_CONTACT "Ostrand <velmara@ostrand.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for CSS style sheets with a live preview")
set(CPACK_PACKAGE_DESCRIPTION "Ostrand Velmara edits Cascading Style Sheets: selectors and \
their properties through lists, a catalogue of properties with value pickers and dialogs, \
a validator and a live preview of every change.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velmara.ostrand.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the X11 platform plugin,
# Qt WebEngine's helper process and resources, and the SVG icon engine.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6webenginecore6-bin, libqt6webengine6-data, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, hicolor-icon-theme")

include(CPack)
