# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix threads) on Linux.
# QUORVEL_MINGW_PREFIX: where scripts/build-windows.sh installed the static FreeType and
# HarfBuzz; searched after the mingw sysroot.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
set(mingw_sysroot /usr/${mingw_triple})
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)
set(CMAKE_AR ${mingw_triple}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${mingw_triple}-ranlib CACHE FILEPATH "")

set(QUORVEL_MINGW_PREFIX "" CACHE PATH "Prefix of the cross-built static libraries")
# try_compile projects read this file again and need the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUORVEL_MINGW_PREFIX)

set(CMAKE_FIND_ROOT_PATH ${mingw_sysroot})
set(pkg_config_dir ${mingw_sysroot}/lib/pkgconfig)
if(QUORVEL_MINGW_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${QUORVEL_MINGW_PREFIX})
  set(pkg_config_dir ${QUORVEL_MINGW_PREFIX}/lib/pkgconfig)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config must never answer with the flags of the Linux libraries.
set(ENV{PKG_CONFIG_LIBDIR} ${pkg_config_dir})
unset(ENV{PKG_CONFIG_PATH})

# One self-contained .exe: libgcc, libstdc++ and winpthread linked in, only system DLLs left.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
