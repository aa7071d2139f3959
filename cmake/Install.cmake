# Install rules and the Debian package. Included at the end of the top-level
# CMakeLists.txt, once every program's target is defined.

include(GNUInstallDirs)
# Installing and packaging take what the build made, as `cmake --install`
# does, and never rebuild: the package test runs beside other tests that use
# the same binaries, and packs the very ones they tested.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

find_program(Z88_GZIP gzip REQUIRED)
if(NOT CMAKE_OBJCOPY)
  message(FATAL_ERROR "objcopy (binutils) is needed to install the programs")
endif()

# Every user-facing program goes to bin/ with its page from docs/, which the
# package test requires. Pages are compressed at build time, as Debian wants
# them, and without a timestamp so that the package is reproducible.
set(Z88_PROGRAMS z88ie z88ie-serial z88sim z88batch)
set(Z88_MAN_PAGES)
foreach(program IN LISTS Z88_PROGRAMS)
  if(NOT TARGET ${program})
    continue()
  endif()
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # As dh_strip leaves a Debian program: without the compiler's version
  # notes (.comment, .note), which only make the package differ between
  # builds. Done on the installed copy; the build's own stays as the tests
  # and the debugger use it.
  install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
      COMMAND_ERROR_IS_FATAL ANY)")
  set(page ${CMAKE_CURRENT_SOURCE_DIR}/docs/${program}.1)
  if(NOT EXISTS ${page})
    message(FATAL_ERROR "${program} has no manual page: write docs/${program}.1")
  endif()
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/man/${program}.1.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${page} ${CMAKE_CURRENT_BINARY_DIR}/man/${program}.1
    COMMAND ${Z88_GZIP} -9nf ${CMAKE_CURRENT_BINARY_DIR}/man/${program}.1
    DEPENDS ${page}
    COMMENT "Compressing the manual page of ${program}")
  list(APPEND Z88_MAN_PAGES ${compressed})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${Z88_MAN_PAGES})
install(FILES ${Z88_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(Z88_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog)
add_custom_command(
  OUTPUT ${Z88_CHANGELOG}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog ${Z88_CHANGELOG}
  COMMAND ${Z88_GZIP} -9nf ${Z88_CHANGELOG}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog)
add_custom_target(changelog ALL DEPENDS ${Z88_CHANGELOG}.gz)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright ${Z88_CHANGELOG}.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# cpack -G DEB in the build directory makes z88ie_VERSION_ARCH.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME z88ie)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# A placeholder that plainly is one: whoever packages z88ie for a
# distribution puts their own address here and in packaging/changelog.
set(CPACK_PACKAGE_CONTACT "z88ie developers <z88ie@z88ie.invalid>")
# MIT; packaging/copyright carries the same terms in Debian's form.
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "exchange files with a Z88 over a serial line")
set(CPACK_PACKAGE_DESCRIPTION
    "z88ie speaks the byte stream of the Import/Export popdown of the Z88\n"
    "portable computer over a serial line. From a one-key menu it receives and\n"
    "sends single files, as text or binary, backs up a whole batch of Z88 files\n"
    "into one host file and restores it, lists what such a batch file holds,\n"
    "and captures what the Z88 prints. z88ie-serial opens, locks and sets up\n"
    "the serial port for it, z88sim simulates the Z88's side of the line for\n"
    "trying it without a Z88, and z88batch creates, lists and extracts batch\n"
    "files on the host.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

if(Z88_BUILD_TESTS)
  # An instrumented build brings its own flags in place of the hardening.
  set(Z88_PACKAGE_TEST_OPTIONS)
  if(Z88_SANITIZE OR Z88_FUZZ)
    set(Z88_PACKAGE_TEST_OPTIONS --instrumented)
  endif()
  # Only gcc checks the printf family under _FORTIFY_SOURCE with glibc.
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND Z88_PACKAGE_TEST_OPTIONS --printf-unchecked)
  endif()
  add_test(NAME Package.Debian
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/package_test.sh ${CMAKE_BINARY_DIR}
                   ${Z88_PACKAGE_TEST_OPTIONS})
  set_tests_properties(Package.Debian PROPERTIES TIMEOUT 120)
endif()
