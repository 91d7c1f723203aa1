# Cross-building for aarch64 (the processor of phones) with Debian's cross compiler against the
# arm64 libraries tools/arm64/sysroot.sh unpacked. Configure with -DSUDSY_ARM64_SYSROOT=DIR.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
if(NOT SUDSY_ARM64_SYSROOT)
  message(FATAL_ERROR "configure with -DSUDSY_ARM64_SYSROOT=DIR (tools/arm64/sysroot.sh prints it)")
endif()
# Compile checks read this file again: they must see the same folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SUDSY_ARM64_SYSROOT)
set(CMAKE_SYSROOT "${SUDSY_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH "${SUDSY_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The build's own programs and its tests run under qemu-user.
get_filename_component(here "${CMAKE_CURRENT_LIST_FILE}" DIRECTORY)
set(CMAKE_CROSSCOMPILING_EMULATOR "${here}/run")
# pkg-config reads the arm64 .pc files and answers with paths inside the folder.
set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR}
    "${SUDSY_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${SUDSY_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${SUDSY_ARM64_SYSROOT}")
