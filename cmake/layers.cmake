# The arrows point down only: a folder includes nothing from the folders
# beside or above it, and the two front ends (cli/, ui/) never include each
# other. Used at configure time by the top CMakeLists.txt, so a wrong include
# stops the build before anything compiles, and by cmake/check_layers.cmake
# on any tree (tests/layers_test.cmake runs it on fixtures).

# Refuses, with the file and the line, any include in `root`/`folder` (its
# subfolders too) of one of the folders named after it.
function(tavrim_forbid_includes root folder)
  set(pattern ${root}/${folder}/*.h ${root}/${folder}/*.cpp)
  if(CMAKE_SCRIPT_MODE_FILE)
    file(GLOB_RECURSE sources ${pattern})
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${pattern})
  endif()
  foreach(source IN LISTS sources)
    file(STRINGS ${source} lines REGEX "^#include \"")
    foreach(line IN LISTS lines)
      foreach(above IN LISTS ARGN)
        if(line MATCHES "^#include \"${above}/")
          message(FATAL_ERROR "${source}: ${folder}/ must not include ${above}/ (${line})")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

function(tavrim_check_layers root)
  tavrim_forbid_includes(${root} num star exact draw output app cli ui)
  tavrim_forbid_includes(${root} star exact draw output app cli ui)
  tavrim_forbid_includes(${root} exact draw output app cli ui)
  tavrim_forbid_includes(${root} draw output app cli ui)
  tavrim_forbid_includes(${root} output draw app cli ui)
  tavrim_forbid_includes(${root} app cli ui)
  tavrim_forbid_includes(${root} cli ui)
  tavrim_forbid_includes(${root} ui cli)
endfunction()
