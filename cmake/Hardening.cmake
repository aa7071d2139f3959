# The hardening Debian builds its packages with (dpkg-buildflags with
# hardening=+all): checked string and memory functions, stack canaries, a
# position-independent program, and relocations made read-only before main.
# Only for optimised builds without instrumentation: the sanitizer and fuzz
# builds bring their own checks, and _FORTIFY_SOURCE needs the optimiser.
if(Z88_SANITIZE OR Z88_FUZZ OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  return()
endif()
# Undefined first: a compiler that sets its own level would warn of a
# redefinition.
add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fPIE)
if(WIN32)
  # Windows' own: a relocatable program (ASLR) with a stack that does not
  # run. The canaries need the compiler's libssp, linked statically.
  add_link_options(-fstack-protector-strong LINKER:--dynamicbase,--nxcompat,--high-entropy-va)
elseif(APPLE)
  # Apple's linker makes every program position-independent and has no
  # RELRO (it refuses -z); its own protection of the bindings is the default.
  add_link_options(-pie)
else()
  add_link_options(-pie LINKER:-z,relro,-z,now)
endif()
