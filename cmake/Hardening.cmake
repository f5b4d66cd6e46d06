# The program is built as the platform builds its own packages.
#
# Linux: what Debian 12's dpkg-buildflags gives with hardening=+all (strong
# stack protector, fortified C library calls, format-string errors, full RELRO
# with immediate binding, PIE), plus stack-clash protection and, on x86,
# control-flow protection, which dpkg-buildflags leaves out.
# Windows (MinGW-w64): the strong stack protector; ASLR, high-entropy ASLR,
# DEP and the relocation section ASLR needs to move the image are this
# linker's defaults (binutils 2.40 here), asked for here so that no other
# linker's defaults leave them out.
option(VELKORA_HARDENING "Build with the platform's hardening flags" ON)
if(NOT VELKORA_HARDENING OR EMSCRIPTEN)
  return()
endif()

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  # -fstack-protector-strong on the link line too: the driver then links
  # libssp, which provides the checks' run time for this C library.
  add_compile_options(-fstack-protector-strong)
  add_link_options(-fstack-protector-strong -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat
                   -Wl,--enable-reloc-section)
  return()
endif()

if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
  add_compile_options(-fcf-protection)
endif()
# Fortified calls need the optimizer's knowledge of object sizes, and
# AddressSanitizer replaces the same functions with its own checked ones.
if(NOT VELKORA_SANITIZE)
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
add_link_options(-Wl,-z,relro -Wl,-z,now)
