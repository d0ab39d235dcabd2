# SPDX-License-Identifier: BSD-3-Clause
# Installs libvarnel as a Qt-style library (shared object with SONAME links, the public headers, a
# CMake package and a pkg-config file) plus varnel-render. The names come from cmake/Qt.cmake, so
# that a Qt 5 and a Qt 6 build share one prefix. The Debian packages are built from debian/
# (make package), which installs through these same rules.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VARNEL_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/${VARNEL_NAME})
set(VARNEL_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/${VARNEL_PACKAGE})
set(VARNEL_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

target_include_directories(varnel INTERFACE $<INSTALL_INTERFACE:${VARNEL_INSTALL_INCLUDEDIR}>)

target_include_directories(varnelwidgets INTERFACE
  $<INSTALL_INTERFACE:${VARNEL_INSTALL_INCLUDEDIR}>)
install(TARGETS varnel varnelwidgets EXPORT VarnelTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The QML module, into the Qt QML import path under the prefix.
install(TARGETS varnelqmlplugin LIBRARY DESTINATION ${VARNEL_INSTALL_QMLDIR}/Varnel)
install(FILES ${PROJECT_SOURCE_DIR}/src/qml/qmldir DESTINATION ${VARNEL_INSTALL_QMLDIR}/Varnel)
# The public headers, one a line.
install(FILES
  ${PROJECT_SOURCE_DIR}/src/export/varnel.h
  ${PROJECT_SOURCE_DIR}/src/export/varnelbarcode.h
  ${PROJECT_SOURCE_DIR}/src/export/varnelbarcodewidget.h
  ${PROJECT_BINARY_DIR}/src/varnel_export.h
  ${PROJECT_BINARY_DIR}/src/varnelwidgets_export.h
  DESTINATION ${VARNEL_INSTALL_INCLUDEDIR})
# The build tree keeps the name varnel-render, which the tests run, in both builds.
install(PROGRAMS $<TARGET_FILE:varnel-render> DESTINATION ${CMAKE_INSTALL_BINDIR}
  RENAME ${VARNEL_RENDER_NAME})

set(VARNEL_PACKAGE_FILE ${PROJECT_BINARY_DIR}/${VARNEL_PACKAGE})
install(EXPORT VarnelTargets NAMESPACE ${VARNEL_PACKAGE}:: FILE ${VARNEL_PACKAGE}Targets.cmake
  DESTINATION ${VARNEL_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VarnelConfig.cmake.in
  ${VARNEL_PACKAGE_FILE}Config.cmake
  INSTALL_DESTINATION ${VARNEL_INSTALL_CMAKEDIR})
write_basic_package_version_file(${VARNEL_PACKAGE_FILE}ConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${VARNEL_PACKAGE_FILE}Config.cmake ${VARNEL_PACKAGE_FILE}ConfigVersion.cmake
  DESTINATION ${VARNEL_INSTALL_CMAKEDIR})

# The .pc file names the prefix given at install time (cmake --install --prefix included; a
# DESTDIR or a package's staging root is not part of it), so that pkg-config prints plain paths.
set(VARNEL_PC_PREFIX "@VARNEL_PC_PREFIX@")
configure_file(${PROJECT_SOURCE_DIR}/cmake/varnel.pc.in ${PROJECT_BINARY_DIR}/${VARNEL_NAME}.pc.in
  @ONLY)
install(CODE "set(VARNEL_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${PROJECT_BINARY_DIR}/${VARNEL_NAME}.pc.in\"
    \"${PROJECT_BINARY_DIR}/${VARNEL_NAME}.pc\" @ONLY)")
install(FILES ${PROJECT_BINARY_DIR}/${VARNEL_NAME}.pc
  DESTINATION ${VARNEL_INSTALL_PKGCONFIGDIR})

if(BUILD_TESTING)
  set(VARNEL_INSTALL_TESTS ${PROJECT_SOURCE_DIR}/tests/install)
  # make check gives the Qt 5 build the Qt 6 build here, so that both install into one prefix.
  set(VARNEL_INSTALL_BESIDE "" CACHE STRING
    "Other varnel build trees that the install test installs beside this one")
  varnel_add_test(install_consumer
    COMMAND bash ${VARNEL_INSTALL_TESTS}/consumer.sh ${PROJECT_SOURCE_DIR} $<TARGET_FILE:varnel-scan>
      ${PROJECT_BINARY_DIR} ${VARNEL_INSTALL_BESIDE})
  # The packages and the README's blocks are those of the default build.
  if(VARNEL_QT_MAJOR EQUAL 5)
    varnel_add_test(debian_package COMMAND bash ${VARNEL_INSTALL_TESTS}/package.sh ${PROJECT_SOURCE_DIR})
    varnel_add_test(debian_version
      COMMAND bash ${VARNEL_INSTALL_TESTS}/debian-version.sh ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
    varnel_add_test(readme_install COMMAND bash ${VARNEL_INSTALL_TESTS}/readme.sh ${PROJECT_SOURCE_DIR})
  endif()
endif()
