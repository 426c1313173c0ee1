# The documents made from the programs at build time, in build/documents:
# the manual pages and the bash completion. tavrim-cli writes its own from
# its command-line definitions; the window's page is made from what
# `tavrim --help` prints, which needs no display.
set(TAVRIM_DOCUMENTS_DIR ${CMAKE_BINARY_DIR}/documents)
file(MAKE_DIRECTORY ${TAVRIM_DOCUMENTS_DIR})
set(run_to_file ${CMAKE_CURRENT_LIST_DIR}/run_to_file.cmake)

set(TAVRIM_DOCUMENTS)
if(TARGET tavrim-cli)
  foreach(document "tavrim-cli.1;man" "tavrim-cli.bash-completion;completion;bash")
    list(POP_FRONT document file)
    add_custom_command(OUTPUT ${TAVRIM_DOCUMENTS_DIR}/${file}
      COMMAND ${CMAKE_COMMAND} -DOUT=${TAVRIM_DOCUMENTS_DIR}/${file} -P ${run_to_file}
              -- $<TARGET_FILE:tavrim-cli> ${document}
      DEPENDS tavrim-cli ${run_to_file}
      COMMENT "Writing ${file} from tavrim-cli's definitions" VERBATIM)
    list(APPEND TAVRIM_DOCUMENTS ${TAVRIM_DOCUMENTS_DIR}/${file})
  endforeach()
endif()

set(window_help ${TAVRIM_DOCUMENTS_DIR}/tavrim.help)
if(TARGET tavrim)
  add_custom_command(OUTPUT ${window_help}
    COMMAND ${CMAKE_COMMAND} -DOUT=${window_help} -P ${run_to_file} -- $<TARGET_FILE:tavrim> --help
    DEPENDS tavrim ${run_to_file}
    COMMENT "Reading the window's help" VERBATIM)
  add_custom_command(OUTPUT ${TAVRIM_DOCUMENTS_DIR}/tavrim.1
    COMMAND ${CMAKE_COMMAND} -DNAME=tavrim -DVERSION=${PROJECT_VERSION} -DHELP=${window_help}
            -DSECTIONS=${CMAKE_SOURCE_DIR}/docs/man/tavrim.sections -DOUT=${TAVRIM_DOCUMENTS_DIR}/tavrim.1
            -P ${CMAKE_CURRENT_LIST_DIR}/help_man_page.cmake
    DEPENDS ${window_help} ${CMAKE_SOURCE_DIR}/docs/man/tavrim.sections
            ${CMAKE_CURRENT_LIST_DIR}/help_man_page.cmake
    COMMENT "Writing tavrim.1 from the window's help text" VERBATIM)
  list(APPEND TAVRIM_DOCUMENTS ${TAVRIM_DOCUMENTS_DIR}/tavrim.1)
endif()
add_custom_target(documents ALL DEPENDS ${TAVRIM_DOCUMENTS})
