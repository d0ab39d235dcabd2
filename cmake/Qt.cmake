# SPDX-License-Identifier: BSD-3-Clause
# The Qt that varnel builds against, and every name in which a Qt 6 build differs from the default
# Qt 5 one, so that both builds install side by side in one prefix the way Qt libraries do:
#   Qt 5: libvarnel.so.1,      include/varnel/,      CMake package Varnel,     varnel.pc,      varnel-render
#   Qt 6: libvarnel-qt6.so.1,  include/varnel-qt6/,  CMake package VarnelQt6,  varnel-qt6.pc,  varnel-render-qt6
# A project that adds varnel with add_subdirectory may set it as a plain variable first.
if(NOT DEFINED VARNEL_QT_MAJOR)
  set(VARNEL_QT_MAJOR 5 CACHE STRING "The Qt major version to build against: 5 or 6")
  set_property(CACHE VARNEL_QT_MAJOR PROPERTY STRINGS 5 6)
endif()

if(VARNEL_QT_MAJOR STREQUAL 5)
  # horizontalAdvance, which both versions have, came with 5.11.
  set(VARNEL_QT_MINIMUM 5.11)
  set(VARNEL_NAME_SUFFIX "")
  set(VARNEL_PACKAGE Varnel)
elseif(VARNEL_QT_MAJOR STREQUAL 6)
  set(VARNEL_QT_MINIMUM 6.4)
  set(VARNEL_NAME_SUFFIX -qt6)
  set(VARNEL_PACKAGE VarnelQt6)
else()
  message(FATAL_ERROR "VARNEL_QT_MAJOR is 5 or 6, not '${VARNEL_QT_MAJOR}'")
endif()

# The prefix of Qt's packages and targets: Qt5::Gui or Qt6::Gui.
set(VARNEL_QT Qt${VARNEL_QT_MAJOR})
# The library's file, include folder and pkg-config names.
set(VARNEL_NAME varnel${VARNEL_NAME_SUFFIX})
set(VARNEL_RENDER_NAME varnel-render${VARNEL_NAME_SUFFIX})

find_package(${VARNEL_QT} ${VARNEL_QT_MINIMUM} REQUIRED COMPONENTS Core Gui)
# The Qt version a consumer needs at least: the one varnel was built against.
set(VARNEL_QT_VERSION ${${VARNEL_QT}_VERSION_MAJOR}.${${VARNEL_QT}_VERSION_MINOR})
