# Debian's cross toolchain for arm64 (crossbuild-essential-arm64), with the :arm64 packages
# of the multiarch tree (/usr/lib/aarch64-linux-gnu) and header-only ones from /usr/include.
# Programs and tests run under qemu-user; ctest and the test discovery use it by themselves.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The programs run on the multiarch tree's loader and libraries (libc6:arm64 beside the
# :arm64 packages they link), not on the cross toolchain's copy of the C library in
# /usr/aarch64-linux-gnu: under qemu-user a new thread or a forked child of a program on
# that copy (glibc 2.36-8 in Debian 12's libc6-arm64-cross) spins forever right after the
# clone, where the same program on libc6:arm64 (2.36-9 with its updates) runs.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
