# The documents made from the programs at build time, in build/documents:
# the manual pages and the bash completion. tavrim-cli writes its own from
# its command-line definitions; the window's page is made from its help
# text, docs/man/tavrim.help, which the window prints for --help.
set(TAVRIM_DOCUMENTS_DIR ${CMAKE_BINARY_DIR}/documents)
file(MAKE_DIRECTORY ${TAVRIM_DOCUMENTS_DIR})

set(TAVRIM_WINDOW_HELP_FILE ${CMAKE_SOURCE_DIR}/docs/man/tavrim.help)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TAVRIM_WINDOW_HELP_FILE})
file(READ ${TAVRIM_WINDOW_HELP_FILE} TAVRIM_WINDOW_HELP)
configure_file(${CMAKE_CURRENT_LIST_DIR}/window_help.h.in ${CMAKE_BINARY_DIR}/generated/tavrim_window_help.h @ONLY)

set(TAVRIM_DOCUMENTS)
if(TARGET tavrim-cli)
  foreach(document "tavrim-cli.1;man" "tavrim-cli.bash-completion;completion;bash")
    list(POP_FRONT document file)
    add_custom_command(OUTPUT ${TAVRIM_DOCUMENTS_DIR}/${file}
      COMMAND ${CMAKE_COMMAND} -DOUT=${TAVRIM_DOCUMENTS_DIR}/${file} -P ${CMAKE_CURRENT_LIST_DIR}/run_to_file.cmake
              -- $<TARGET_FILE:tavrim-cli> ${document}
      DEPENDS tavrim-cli ${CMAKE_CURRENT_LIST_DIR}/run_to_file.cmake
      COMMENT "Writing ${file} from tavrim-cli's definitions" VERBATIM)
    list(APPEND TAVRIM_DOCUMENTS ${TAVRIM_DOCUMENTS_DIR}/${file})
  endforeach()
endif()
add_custom_command(OUTPUT ${TAVRIM_DOCUMENTS_DIR}/tavrim.1
  COMMAND ${CMAKE_COMMAND} -DNAME=tavrim -DVERSION=${PROJECT_VERSION} -DHELP=${TAVRIM_WINDOW_HELP_FILE}
          -DSECTIONS=${CMAKE_SOURCE_DIR}/docs/man/tavrim.sections -DOUT=${TAVRIM_DOCUMENTS_DIR}/tavrim.1
          -P ${CMAKE_CURRENT_LIST_DIR}/help_man_page.cmake
  DEPENDS ${TAVRIM_WINDOW_HELP_FILE} ${CMAKE_SOURCE_DIR}/docs/man/tavrim.sections
          ${CMAKE_CURRENT_LIST_DIR}/help_man_page.cmake
  COMMENT "Writing tavrim.1 from the window's help text" VERBATIM)
list(APPEND TAVRIM_DOCUMENTS ${TAVRIM_DOCUMENTS_DIR}/tavrim.1)
add_custom_target(documents ALL DEPENDS ${TAVRIM_DOCUMENTS})
