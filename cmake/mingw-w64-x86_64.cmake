# Cross-building the 64-bit Windows programs on Debian with mingw-w64:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# Debian's g++-mingw-w64-x86-64 comes in two thread models; this uses the posix one (the
# compilers ending in -posix). Nothing in heliopos starts a thread, but GoogleTest 1.12
# needs std::mutex, which GCC 12's win32 model lacks. The winpthread library that model
# brings is linked in statically with the rest (below).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HELIOPOS_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HELIOPOS_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HELIOPOS_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${HELIOPOS_MINGW_PREFIX}-windres)

# Headers, libraries and CMake packages come from the mingw-w64 tree only, never from
# the Linux system; programs (the compilers, windres, python3) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${HELIOPOS_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread linked in, so each .exe runs on its own with no DLL
# beside it; -s strips the symbols from the shipped programs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -s")

