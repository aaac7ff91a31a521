# Cross-building the Windows core on Linux with Debian's mingw-w64 (the posix threading
# variant, whose libstdc++ has std::thread, std::mutex and std::condition_variable):
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake
# The result runs on 64-bit Windows and under Wine. The standard library, winpthreads and
# libgcc are linked statically, so pellam.exe needs no DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PELLAM_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PELLAM_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PELLAM_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PELLAM_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PELLAM_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Test executables are run under Wine when CMake runs them (test discovery, CTest).
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
