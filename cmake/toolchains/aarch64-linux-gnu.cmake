# Debian's cross toolchain for arm64 (crossbuild-essential-arm64), with the :arm64 packages
# of the multiarch tree (/usr/lib/aarch64-linux-gnu) and header-only ones from /usr/include.
# Programs and tests run under qemu-user; ctest and the test discovery use it by themselves.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The target's loader and libraries are the cross toolchain's and the multiarch ones.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
