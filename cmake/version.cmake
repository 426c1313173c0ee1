# The project version as a header, tavrim_version.h, for every target.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${CMAKE_BINARY_DIR}/generated/tavrim_version.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)
