# Installation into bin/, lib/brookscan/ and share/, and a Debian package of it (cpack -G DEB).
include(GNUInstallDirs)

set(BROOK_PACKAGE_MAINTAINER "Brook scanner module developers <brookscan@example.org>" CACHE STRING
  "Maintainer field of the Debian package")

# Debian keeps a package's documents under its own name, the change log compressed.
set(package_docs ${CMAKE_INSTALL_DATADIR}/doc/brookscan)
install(FILES ${CMAKE_SOURCE_DIR}/data/package/copyright DESTINATION ${package_docs})
set(compressed_changelog ${CMAKE_BINARY_DIR}/package/changelog.gz)
add_custom_command(OUTPUT ${compressed_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/package
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/data/package/changelog > ${compressed_changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/data/package/changelog
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${compressed_changelog})
install(FILES ${compressed_changelog} DESTINATION ${package_docs})

install(FILES ${CMAKE_SOURCE_DIR}/data/package/brookscan.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/logo/brook-logo.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME brookscan.svg)
install(FILES ${CMAKE_SOURCE_DIR}/data/package/brookscan.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brookscan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${BROOK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reads dipped pool and spa test strips on a desk scanner")
set(CPACK_PACKAGE_DESCRIPTION "The strip-reading module of a pool and spa water-testing program:
it prepares the desk scanner, has the host program scan the strip tray, finds
the reagent pads, samples their colours and turns them into test values through
per-pad calibration charts from a strip catalogue. It also serves a Windows
host program under Wine, and brings Access strip catalogues over.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The libraries the programs link come from dpkg-shlibdeps; Qt's platform plugins are loaded
# at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wine, wine64, sane-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
