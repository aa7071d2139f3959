# Cross-compiles for macOS with zig's toolchain, which holds the macOS C
# library's headers, libc++ and a Mach-O linker. Set Z88_ZIG to the zig
# program (scripts/install-zig prints it) and Z88_MACOS_ARCH to x86_64 or
# aarch64; scripts/cross-macos does both.
set(CMAKE_SYSTEM_NAME Darwin)
if(NOT Z88_MACOS_ARCH)
  set(Z88_MACOS_ARCH x86_64)
endif()
set(CMAKE_SYSTEM_PROCESSOR ${Z88_MACOS_ARCH})
if(NOT Z88_ZIG)
  message(FATAL_ERROR "Set Z88_ZIG to the zig program (scripts/install-zig installs it)")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES Z88_ZIG Z88_MACOS_ARCH)

# CMake takes a compiler as one program, and zig's is a subcommand: a
# small script beside zig stands for each tool.
get_filename_component(z88_zig_folder ${Z88_ZIG} DIRECTORY)
set(z88_target ${Z88_MACOS_ARCH}-macos)
foreach(tool c++ cc ar ranlib)
  set(wrapper ${z88_zig_folder}/${tool}-${z88_target})
  if(tool STREQUAL "c++" OR tool STREQUAL "cc")
    set(command "${tool} -target ${z88_target}")
  else()
    set(command "${tool}")
  endif()
  file(WRITE ${wrapper}.new "#!/bin/sh\nexec \"${Z88_ZIG}\" ${command} \"$@\"\n")
  file(CHMOD ${wrapper}.new PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
       GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  file(RENAME ${wrapper}.new ${wrapper})
endforeach()
set(CMAKE_CXX_COMPILER ${z88_zig_folder}/c++-${z88_target})
set(CMAKE_C_COMPILER ${z88_zig_folder}/cc-${z88_target})
set(CMAKE_AR ${z88_zig_folder}/ar-${z88_target} CACHE FILEPATH "" FORCE)
set(CMAKE_RANLIB ${z88_zig_folder}/ranlib-${z88_target} CACHE FILEPATH "" FORCE)

# Nothing of the build machine is looked for.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# GNUInstallDirs asks the compiler's pointer size to pick lib64 or lib;
# macOS has lib alone.
set(CMAKE_INSTALL_LIBDIR lib CACHE PATH "")
