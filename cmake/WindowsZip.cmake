# The Windows build's zip, what a Windows user downloads and unpacks: the
# two programs, the README and the licence as text with Windows' line ends,
# and the manual pages of the two as plain text, in a folder named for the
# version (build-windows/z88ie-VERSION-windows-x86_64.zip). CMake's own tar
# makes it, so the build needs no zip program; groff sets the pages.
find_program(Z88_GROFF groff)
if(NOT Z88_GROFF)
  message(FATAL_ERROR "The Windows zip's manual pages are set with groff (Debian: groff-base)")
endif()
set(z88_zip_name z88ie-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR})
set(z88_zip ${CMAKE_BINARY_DIR}/${z88_zip_name}.zip)
add_custom_command(
  OUTPUT ${z88_zip}
  COMMAND
    ${CMAKE_COMMAND} -DGROFF=${Z88_GROFF} -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}
    -DSTAGE=${CMAKE_BINARY_DIR}/zip -DNAME=${z88_zip_name} -DZIP=${z88_zip}
    -DZ88IE=$<TARGET_FILE:z88ie> -DZ88BATCH=$<TARGET_FILE:z88batch> -P
    ${CMAKE_CURRENT_SOURCE_DIR}/cmake/windows-zip.cmake
  DEPENDS z88ie z88batch ${CMAKE_CURRENT_SOURCE_DIR}/cmake/windows-zip.cmake
          ${CMAKE_CURRENT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE
          ${CMAKE_CURRENT_SOURCE_DIR}/docs/z88ie.1 ${CMAKE_CURRENT_SOURCE_DIR}/docs/z88batch.1
  COMMENT "Packing ${z88_zip_name}.zip"
  VERBATIM)
add_custom_target(windows-zip ALL DEPENDS ${z88_zip})
