# Packs the Windows zip (see cmake/WindowsZip.cmake, which runs it with
# -P): the programs Z88IE and Z88BATCH, SOURCE_DIR's README.md and LICENSE
# as README.txt and LICENSE.txt, and the manual pages set by GROFF as plain
# text, every text with CR LF line ends, in the folder NAME of STAGE, then
# that folder as ZIP.
set(folder ${STAGE}/${NAME})
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${folder})
file(COPY ${Z88IE} ${Z88BATCH} DESTINATION ${folder})

# Writes `text` to `file` with Windows' line ends, which Notepad before
# Windows 10 needs to show the lines at all.
function(write_windows_text file text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${file} "${text}")
endfunction()

file(READ ${SOURCE_DIR}/README.md text)
write_windows_text(${folder}/README.txt "${text}")
file(READ ${SOURCE_DIR}/LICENSE text)
write_windows_text(${folder}/LICENSE.txt "${text}")

# The pages in ASCII, without the terminal's bold and underlining (neither
# escape sequences nor overstruck characters), which a text editor shows
# as they are.
foreach(page z88ie z88batch)
  execute_process(
    COMMAND ${GROFF} -man -Tascii -P-cbou ${SOURCE_DIR}/docs/${page}.1
    OUTPUT_VARIABLE text
    ERROR_VARIABLE warnings
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff could not set docs/${page}.1: ${status} ${warnings}")
  endif()
  write_windows_text(${folder}/${page}-manual.txt "${text}")
endforeach()

file(REMOVE ${ZIP})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${NAME}
  WORKING_DIRECTORY ${STAGE}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot pack ${ZIP}")
endif()
