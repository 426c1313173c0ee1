# Writes a manual page from a program's help text, so that the page says what
# `--help` says:
#   cmake -DNAME=tavrim -DVERSION=1.0.0 -DHELP=help.txt -DSECTIONS=more.roff -DOUT=tavrim.1 -P help_man_page.cmake
# The help text is read so: the line "Usage: NAME ..." is the synopsis; a line
# indented by two or more spaces that begins with "-" is an option, its names
# ("-h, --help") and value ("--lang ru|en") then two or more spaces and its
# description; every other line but "Options:" is the description. SECTIONS
# (roff) follows the options.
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
set(usage "")
set(description "")
set(option_items "")
foreach(line IN LISTS lines)
  if(line MATCHES "^Usage: ${NAME}(.*)$")
    roff_text("${CMAKE_MATCH_1}" usage)
    set(usage "\\fB${NAME}\\fR${usage}")
  elseif(line MATCHES "^  +(-[^ ].*[^ ])  +([^ ].*)$")
    set(head "${CMAKE_MATCH_1}")
    roff_text("${CMAKE_MATCH_2}" text)
    string(REPLACE ", " "," head "${head}")
    # "--lang ru|en": the names bold, the value italic.
    set(value "")
    if(head MATCHES "^([^ ]+) (.+)$")
      set(head "${CMAKE_MATCH_1}")
      roff_text("${CMAKE_MATCH_2}" value)
      set(value " \\fI${value}\\fR")
    endif()
    roff_text("${head}" names)
    string(REPLACE "," "\\fR, \\fB" names "${names}")
    string(APPEND option_items ".TP\n\\fB${names}\\fR${value}\n${text}\n")
  elseif(NOT line STREQUAL "" AND NOT line STREQUAL "Options:")
    string(STRIP "${line}" line)
    roff_text("${line}" text)
    string(APPEND description "${text}\n")
  endif()
endforeach()
if(usage STREQUAL "" OR option_items STREQUAL "")
  message(FATAL_ERROR "${HELP}: no \"Usage: ${NAME}\" line or no options")
endif()

# The NAME line: the description up to its first colon or line end, in
# lower case first.
string(SUBSTRING "${description}" 0 1 initial)
string(SUBSTRING "${description}" 1 -1 rest)
string(TOLOWER "${initial}" initial)
string(REGEX REPLACE "[:;.\n].*" "" summary "${initial}${rest}")
string(APPEND page ".SH NAME\n${NAME} \\- ${summary}\n")
string(APPEND page ".SH SYNOPSIS\n${usage}\n.SH DESCRIPTION\n${description}.SH OPTIONS\n${option_items}")
file(READ ${SECTIONS} sections)
string(APPEND page "${sections}")
file(WRITE ${OUT} "${page}")
