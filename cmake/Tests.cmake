# SPDX-License-Identifier: BSD-3-Clause
# How every test of the project is added: one environment and one call.

# Qt's offscreen platform, every Qt warning fatal, a runtime directory of the build's own (Qt
# warns about a missing one), and the build and source trees for tests that run the tools.
set(VARNEL_TEST_RUNTIME_DIR ${PROJECT_BINARY_DIR}/xdg-runtime)
file(MAKE_DIRECTORY ${VARNEL_TEST_RUNTIME_DIR})
file(CHMOD ${VARNEL_TEST_RUNTIME_DIR} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(VARNEL_TEST_ENVIRONMENT
  QT_QPA_PLATFORM=offscreen
  QT_FATAL_WARNINGS=1
  XDG_RUNTIME_DIR=${VARNEL_TEST_RUNTIME_DIR}
  VARNEL_BINARY_DIR=${PROJECT_BINARY_DIR}
  VARNEL_SOURCE_DIR=${PROJECT_SOURCE_DIR})

# varnel_add_test(NAME [COMMAND command...] [SOURCES file...] [LIBRARIES library...]
#                 [TIMEOUT seconds] [LABELS label...])
# Adds the CTest test NAME in the tests' environment. Without COMMAND it is a QtTest program
# built from SOURCES (NAME.cpp by default) against the test support and LIBRARIES, and runs it.
# TIMEOUT is 600 seconds unless given.
function(varnel_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "TIMEOUT" "COMMAND;SOURCES;LIBRARIES;LABELS")
  if(NOT ARG_COMMAND)
    if(NOT ARG_SOURCES)
      set(ARG_SOURCES ${name}.cpp)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE varnel_test_support ${ARG_LIBRARIES} ${CMAKE_DL_LIBS})
    set(ARG_COMMAND ${name})
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  add_test(NAME ${name} COMMAND ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${VARNEL_TEST_ENVIRONMENT}"
    TIMEOUT ${ARG_TIMEOUT})
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()
