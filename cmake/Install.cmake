# SPDX-License-Identifier: BSD-3-Clause
# Installs libvarnel as a Qt-style library (shared object with SONAME links, the public header, a
# CMake package and a pkg-config file) plus varnel-render. The Debian packages are built from
# debian/ (make package), which installs through these same rules.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VARNEL_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/varnel)
set(VARNEL_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Varnel)
set(VARNEL_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

target_include_directories(varnel INTERFACE $<INSTALL_INTERFACE:${VARNEL_INSTALL_INCLUDEDIR}>)

install(TARGETS varnel EXPORT VarnelTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/src/export/varnel.h ${PROJECT_SOURCE_DIR}/src/export/varnelbarcode.h
  ${PROJECT_BINARY_DIR}/src/varnel_export.h
  DESTINATION ${VARNEL_INSTALL_INCLUDEDIR})
install(TARGETS varnel-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(EXPORT VarnelTargets NAMESPACE Varnel:: FILE VarnelTargets.cmake
  DESTINATION ${VARNEL_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VarnelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VarnelConfig.cmake
  INSTALL_DESTINATION ${VARNEL_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VarnelConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VarnelConfig.cmake ${PROJECT_BINARY_DIR}/VarnelConfigVersion.cmake
  DESTINATION ${VARNEL_INSTALL_CMAKEDIR})

# The prefix is found from the .pc file's own place, so the file stays right under any prefix
# given at install time (cmake --install --prefix, DESTDIR, a package).
file(RELATIVE_PATH VARNEL_PC_TO_PREFIX
  ${CMAKE_INSTALL_PREFIX}/${VARNEL_INSTALL_PKGCONFIGDIR} ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" VARNEL_PC_TO_PREFIX "${VARNEL_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/varnel.pc.in ${PROJECT_BINARY_DIR}/varnel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/varnel.pc
  DESTINATION ${VARNEL_INSTALL_PKGCONFIGDIR})

if(BUILD_TESTING)
  set(VARNEL_INSTALL_TESTS ${PROJECT_SOURCE_DIR}/tests/install)
  add_test(NAME install_consumer
    COMMAND bash ${VARNEL_INSTALL_TESTS}/consumer.sh ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  add_test(NAME debian_package COMMAND bash ${VARNEL_INSTALL_TESTS}/package.sh ${PROJECT_SOURCE_DIR})
  add_test(NAME debian_version
    COMMAND bash ${VARNEL_INSTALL_TESTS}/debian-version.sh ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
  add_test(NAME readme_install COMMAND bash ${VARNEL_INSTALL_TESTS}/readme.sh ${PROJECT_SOURCE_DIR})
  set_tests_properties(install_consumer debian_package readme_install PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_FATAL_WARNINGS=1;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime"
    TIMEOUT 600)
endif()
