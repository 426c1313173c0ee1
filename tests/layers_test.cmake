# cmake -DSRC=<source tree> -DWORK=<scratch folder> -P tests/layers_test.cmake
# The layer check passes the project's own tree and a fixture tree whose
# includes all point down, and refuses each wrong include put into it.
set(check ${SRC}/cmake/check_layers.cmake)
set(tree ${WORK}/layers-fixture)

function(run_check root result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${check}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${rc} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

run_check(${SRC} rc out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the project's own tree is refused:\n${out}")
endif()

# A tree whose includes all point down.
file(REMOVE_RECURSE ${tree})
file(WRITE ${tree}/star/state.h "#pragma once\n")
file(WRITE ${tree}/exact/solve.h "#include \"star/state.h\"\n")
file(WRITE ${tree}/draw/canvas.h "#include \"star/state.h\"\n")
file(WRITE ${tree}/output/log.h "#include \"star/state.h\"\n")
file(WRITE ${tree}/app/job.h "#include \"draw/canvas.h\"\n#include \"output/log.h\"\n#include \"exact/solve.h\"\n")
file(WRITE ${tree}/cli/main.cpp "#include \"app/job.h\"\n")
file(WRITE ${tree}/ui/explorer/window.cpp "#include \"app/job.h\"\n")
run_check(${tree} rc out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a tree whose includes point down is refused:\n${out}")
endif()

# Each wrong include, alone in the tree, is refused with its message.
set(cases
  "ui/explorer/bad.cpp|cli/commands_cli.h|ui/ must not include cli/"
  "ui/bad.h|cli/x.h|ui/ must not include cli/"
  "cli/bad.cpp|ui/explorer/window.h|cli/ must not include ui/"
  "app/bad.cpp|cli/x.h|app/ must not include cli/"
  "draw/bad.cpp|output/log.h|draw/ must not include output/"
  "output/bad.cpp|draw/canvas.h|output/ must not include draw/"
  "star/bad.cpp|exact/solve.h|star/ must not include exact/"
  "num/bad.h|star/state.h|num/ must not include star/"
  "exact/bad.cpp|app/job.h|exact/ must not include app/")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 file)
  list(GET parts 1 include)
  list(GET parts 2 message)
  file(WRITE ${tree}/${file} "#include \"${include}\"\n")
  run_check(${tree} rc out)
  file(REMOVE ${tree}/${file})
  if(rc EQUAL 0)
    message(FATAL_ERROR "${file} including ${include} is not refused")
  endif()
  # CMake wraps the lines of an error message.
  string(REGEX REPLACE "[ \n]+" " " out "${out}")
  string(FIND "${out}" "${message}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} including ${include}: expected \"${message}\", got:\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE ${tree})
