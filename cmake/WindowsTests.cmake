# The unit tests whose code stands on no POSIX of the build machine, built
# for Windows as one program, z88ie_tests.exe, which scripts/test-windows
# runs under wine. What needs a pseudo-terminal, fork, signals, poll or a
# program of the build machine (the simulated Z88, z88ie-serial) stays in
# the Linux suite: the end-to-end suites of tests/e2e/, which run the built
# programs on pseudo-terminals, and the unit tests below, each left out for
# its reason. Tests of Windows' own pieces end in _win32_test.cc.
# GoogleTest is built here from its sources (Debian's googletest package:
# /usr/src/googletest), as no GoogleTest is installed for MinGW-w64.
set(Z88_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "Build GoogleTest from these sources")
if(NOT EXISTS ${Z88_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${Z88_GTEST_SOURCE_DIR} to build for Windows: "
                      "name them with -DZ88_GTEST_SOURCE_DIR=DIR (Debian: install googletest), "
                      "or build no tests (-DZ88_BUILD_TESTS=OFF)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${Z88_GTEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL SYSTEM)
# Built to be run once in a check, not to be debugged: with less
# optimisation and no debug information, the tests and GoogleTest build in
# half the time, and the product's libraries they test are as shipped.
set(z88_quick_build -O1 -g0)
foreach(target gtest gtest_main)
  target_compile_options(${target} PRIVATE -w ${z88_quick_build})
endforeach()

file(GLOB_RECURSE z88_windows_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/unit/*_test.cc)
# Each left out by its path below tests/unit/.
set(z88_posix_tests
    # The console's keys on a real pseudo-terminal.
    console/console_test.cc
    # The serial launcher and the simulated Z88, programs of POSIX systems
    # alone (on Windows z88ie opens its COM port itself).
    launcher/line_readback_test.cc
    launcher/port_names_test.cc
    launcher/serial_command_line_test.cc
    sim/z88sim_codec_test.cc
    sim/z88sim_command_line_test.cc
    sim/z88sim_pacing_test.cc
    # The line on a pipe, a socket pair or a pseudo-terminal, which the
    # Windows line (a COM port the program opened) is not.
    link/byte_window_test.cc
    link/escaped_byte_test.cc
    link/serial_link_test.cc
    shell/option_reaches_sender_test.cc
    transfer/no_clobber_test.cc
    transfer/send_single_file_test.cc
    # Signals held and delivered in the one wait.
    platform/wait_test.cc
    # A child started with fork and its descriptors closed.
    process/process_start_test.cc
    # Symbolic links and a FIFO, made with POSIX's calls. (Windows' reparse
    # points cannot be tried under wine, which makes none.)
    z88batch/z88batch_tree_open_test.cc)
foreach(test IN LISTS z88_posix_tests)
  list(REMOVE_ITEM z88_windows_tests ${CMAKE_CURRENT_SOURCE_DIR}/tests/unit/${test})
endforeach()
# The harness's parts that run nothing on a terminal.
list(APPEND z88_windows_tests
     ${CMAKE_CURRENT_SOURCE_DIR}/tests/harness/bytes.cc
     ${CMAKE_CURRENT_SOURCE_DIR}/tests/harness/error_reporter.cc
     ${CMAKE_CURRENT_SOURCE_DIR}/tests/harness/files.cc
     ${CMAKE_CURRENT_SOURCE_DIR}/tests/harness/in_process.cc
     ${CMAKE_CURRENT_SOURCE_DIR}/tests/harness/posix_for_tests_win32.cc
     ${CMAKE_CURRENT_SOURCE_DIR}/tests/harness/temp_directory.cc)
add_executable(z88ie_tests ${z88_windows_tests})
target_link_libraries(z88ie_tests PRIVATE z88shell z88batch_core GTest::gtest_main)
target_compile_options(z88ie_tests PRIVATE ${z88_quick_build})
target_include_directories(z88ie_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
# The few POSIX calls the tests make of their own beyond the product's.
target_compile_options(z88ie_tests PRIVATE
                       "SHELL:-include ${CMAKE_CURRENT_SOURCE_DIR}/tests/harness/posix_for_tests_win32.h")
# The source tree by its path on the build machine, which wine finds on
# its Z: drive from a working folder there.
target_compile_definitions(z88ie_tests PRIVATE Z88IE_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
set_target_properties(z88ie_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
