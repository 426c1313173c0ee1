# Writes a manual page from a program's help text, so that the page says what
# `--help` says:
#   cmake -DNAME=tavrim -DVERSION=1.0.0 -DHELP=help.txt -DSECTIONS=more.roff -DOUT=tavrim.1 -P help_man_page.cmake
# The help text is "Usage: ..." , a blank line, the description, a blank line,
# "Options:" and one line per option: two spaces, its names and value, two or
# more spaces, its description. SECTIONS (roff) follows the options.
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${HELP} lines)

# Hyphens as \- print as hyphens and can be searched for; a backslash as \e.
function(roff_text text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(TOUPPER "${NAME}" upper)
set(page ".TH ${upper} 1 \"\" \"tavrim ${VERSION}\" \"User Commands\"\n")
set(part usage)
set(description "")
set(options "")
foreach(line IN LISTS lines)
  if(line MATCHES "^Usage: ${NAME}(.*)$")
    roff_text("${CMAKE_MATCH_1}" usage)
    set(usage "\\fB${NAME}\\fR${usage}")
  elseif(line STREQUAL "Options:")
    set(part options)
  elseif(part STREQUAL "options" AND line MATCHES "^  ([^ ].*[^ ])  +([^ ].*)$")
    set(head "${CMAKE_MATCH_1}")
    roff_text("${CMAKE_MATCH_2}" text)
    # "--lang LANG": the names bold, the value italic.
    if(head MATCHES "^([^ ]+) (.+)$")
      roff_text("${CMAKE_MATCH_1}" names)
      set(head "\\fB${names}\\fR \\fI${CMAKE_MATCH_2}\\fR")
    else()
      roff_text("${head}" names)
      set(head "\\fB${names}\\fR")
    endif()
    string(REPLACE "," "\\fR, \\fB" head "${head}")
    string(APPEND options ".TP\n${head}\n${text}\n")
  elseif(NOT line STREQUAL "" AND NOT part STREQUAL "options")
    roff_text("${line}" text)
    string(APPEND description "${text}\n")
  endif()
endforeach()

# The NAME line: the description up to its colon, in lower case first.
string(SUBSTRING "${description}" 0 1 initial)
string(SUBSTRING "${description}" 1 -1 rest)
string(TOLOWER "${initial}" initial)
string(REGEX REPLACE "[:\n].*" "" summary "${initial}${rest}")
string(APPEND page ".SH NAME\n${NAME} \\- ${summary}\n")
string(APPEND page ".SH SYNOPSIS\n${usage}\n.SH DESCRIPTION\n${description}.SH OPTIONS\n${options}")
file(READ ${SECTIONS} sections)
string(APPEND page "${sections}")
file(WRITE ${OUT} "${page}")
