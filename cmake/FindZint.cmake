# SPDX-License-Identifier: BSD-3-Clause
# Finds libzint, which varnel uses through its C header and shared library only.
#
# Defines the imported target Zint::Zint and the cache variables Zint_INCLUDE_DIR and
# Zint_LIBRARY. Debian 12's runtime package ships no libzint.so link, hence the versioned name.
find_path(Zint_INCLUDE_DIR zint.h)
find_library(Zint_LIBRARY NAMES zint libzint.so.2.11)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Zint REQUIRED_VARS Zint_LIBRARY Zint_INCLUDE_DIR)
mark_as_advanced(Zint_INCLUDE_DIR Zint_LIBRARY)

if(Zint_FOUND AND NOT TARGET Zint::Zint)
  add_library(Zint::Zint UNKNOWN IMPORTED)
  set_target_properties(Zint::Zint PROPERTIES
    IMPORTED_LOCATION "${Zint_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${Zint_INCLUDE_DIR}")
endif()
