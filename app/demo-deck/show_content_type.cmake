# SPDX-License-Identifier: GPL-2.0-or-later
# LibreOffice 7.4 saves a .ppsx typed as a plain presentation; PowerPoint
# types a show as "slideshow.main". This script retypes the file PPSX so that
# the test deck is a show as PowerPoint writes it, using WORK as scratch.
#
#   cmake -DPPSX=deck.ppsx -DWORK=folder -P show_content_type.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${PPSX} WORKING_DIRECTORY ${WORK} COMMAND_ERROR_IS_FATAL ANY)
set(types_file "${WORK}/[Content_Types].xml")
file(READ "${types_file}" types)
string(REPLACE "presentationml.presentation.main+xml" "presentationml.slideshow.main+xml" types "${types}")
if(NOT types MATCHES "slideshow\\.main\\+xml")
  message(FATAL_ERROR "${PPSX}: no presentation part to retype")
endif()
file(WRITE "${types_file}" "${types}")
file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE ${WORK} ${WORK}/*)
list(SORT entries)
file(REMOVE ${PPSX})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${PPSX} --format=zip ${entries}
                WORKING_DIRECTORY ${WORK} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${WORK})
