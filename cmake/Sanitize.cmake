# SPDX-License-Identifier: BSD-3-Clause
# VARNEL_SANITIZE builds the core, the tests and the tools with AddressSanitizer and
# UndefinedBehaviorSanitizer; every report ends the process, so a test cannot pass over one.
option(VARNEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(VARNEL_SANITIZE)
  # GCC's "undefined" leaves out float-to-int overflow, which a NaN or a huge module width reaches.
  set(VARNEL_SANITIZE_FLAGS -fsanitize=address,undefined,float-cast-overflow
      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${VARNEL_SANITIZE_FLAGS})
  add_link_options(${VARNEL_SANITIZE_FLAGS})
  set(VARNEL_SANITIZE_ENV
    # Full unwinding on malloc lets the leak suppressions see past Qt's frame-pointer-less code.
    "ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:strict_string_checks=1:detect_stack_use_after_return=1"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/sanitize/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()

# VARNEL_FUZZ builds everything for the libFuzzer target in tests/fuzz (clang only): coverage
# for the fuzzer, with the same sanitizers.
option(VARNEL_FUZZ "Build the libFuzzer target (needs clang)" OFF)

if(VARNEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VARNEL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Gives every test of the calling directory the sanitizers' options.
function(varnel_sanitize_tests)
  if(NOT VARNEL_SANITIZE)
    return()
  endif()
  get_property(tests DIRECTORY PROPERTY TESTS)
  # The export check reads the instrumented library, which also exports the type information
  # of Qt classes that the vptr check needs; it runs in the normal build.
  foreach(check exported_symbols exported_widget_symbols)
    if(check IN_LIST tests)
      set_tests_properties(${check} PROPERTIES DISABLED TRUE)
      list(REMOVE_ITEM tests ${check})
    endif()
  endforeach()
  foreach(test ${tests})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${VARNEL_SANITIZE_ENV})
  endforeach()
endfunction()

# Packaging tests link an uninstrumented consumer against the instrumented library, which ASan
# refuses; they run in the normal build.
function(varnel_skip_packaging_tests)
  if(NOT VARNEL_SANITIZE)
    return()
  endif()
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_tests_properties(${tests} PROPERTIES DISABLED TRUE)
  endif()
endfunction()
