# cmake -DROOT=<source tree> -P cmake/check_layers.cmake
# Fails, naming the file and the line, when an include points up or sideways.
if(NOT ROOT)
  message(FATAL_ERROR "give -DROOT=<source tree>")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
tavrim_check_layers(${ROOT})
