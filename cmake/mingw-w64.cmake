# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 compiler
# (g++-mingw-w64-x86-64). The programs are linked statically, the C++
# library and the compiler's runtime with them, so they need no DLL but
# Windows' own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(z88_mingw x86_64-w64-mingw32)
# The posix flavour: its C++ library has std::thread and std::mutex, which
# the win32 flavour of this GCC lacks.
find_program(z88_mingw_cxx NAMES ${z88_mingw}-g++-posix ${z88_mingw}-g++ REQUIRED)
set(CMAKE_CXX_COMPILER ${z88_mingw_cxx})
# GoogleTest's build, for the tests, names C as well.
find_program(z88_mingw_cc NAMES ${z88_mingw}-gcc-posix ${z88_mingw}-gcc REQUIRED)
set(CMAKE_C_COMPILER ${z88_mingw_cc})
set(CMAKE_RC_COMPILER ${z88_mingw}-windres)
# Stripped: the programs are shipped to Windows users as they are built,
# and their debugging information would triple the download.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -s")

# Nothing of the build machine is looked for.
set(CMAKE_FIND_ROOT_PATH /usr/${z88_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
