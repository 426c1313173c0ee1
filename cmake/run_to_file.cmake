# Runs a program and keeps its standard output as a file; a failing run
# leaves no file and stops the build:
#   cmake -DOUT=file -P run_to_file.cmake -- program arg...
set(command)
set(seen_separator FALSE)
foreach(i RANGE ${CMAKE_ARGC})
  if(seen_separator AND DEFINED CMAKE_ARGV${i})
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif("${CMAKE_ARGV${i}}" STREQUAL "--")
    set(seen_separator TRUE)
  endif()
endforeach()
execute_process(COMMAND ${command} OUTPUT_FILE ${OUT}.part RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUT}.part)
  message(FATAL_ERROR "${command}: ${status}")
endif()
file(RENAME ${OUT}.part ${OUT})
