# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix threads).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DWIN_DEPS_PREFIX=<prefix> ...
# WIN_DEPS_PREFIX is the folder tools/windows/deps.sh prints: the Windows
# builds of the libraries. Libraries, headers, CMake packages and pkg-config
# modules are looked up there (and in the compiler's own sysroot) only, never
# in the host's /usr.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)
find_program(CMAKE_AR ${MINGW_TRIPLET}-gcc-ar-posix)
find_program(CMAKE_RANLIB ${MINGW_TRIPLET}-gcc-ranlib-posix)
find_program(CMAKE_STRIP ${MINGW_TRIPLET}-strip)
find_program(CMAKE_OBJDUMP ${MINGW_TRIPLET}-objdump)

if(NOT WIN_DEPS_PREFIX AND DEFINED ENV{WIN_DEPS_PREFIX})
  set(WIN_DEPS_PREFIX "$ENV{WIN_DEPS_PREFIX}")
endif()
# try_compile projects read this file again; hand the prefix on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WIN_DEPS_PREFIX)

set(CMAKE_FIND_ROOT_PATH ${WIN_DEPS_PREFIX} /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees the prefix's modules only. Their paths are absolute (the
# prefix is written into them when it is made), so no sysroot is prepended.
if(WIN_DEPS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} "${WIN_DEPS_PREFIX}/lib/pkgconfig:${WIN_DEPS_PREFIX}/share/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
