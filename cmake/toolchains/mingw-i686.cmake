# Cross-compile for i686 Windows with Debian's MinGW-w64 (GCC 12).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(_tc i686-w64-mingw32)
# The posix thread model: GCC 12's default win32 model has no std::thread/std::mutex.
set(CMAKE_C_COMPILER   ${_tc}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_tc}-g++-posix)
set(CMAKE_RC_COMPILER  ${_tc}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)
# Static libpng, libjpeg-turbo and GoogleTest built by scripts/setup.sh.
if(DEFINED ENV{MINGW_DEPS_PREFIX})
  set(MINGW_DEPS_PREFIX "$ENV{MINGW_DEPS_PREFIX}")
elseif(DEFINED ENV{TAVORIN_DEPS})
  set(MINGW_DEPS_PREFIX "$ENV{TAVORIN_DEPS}/prefix-i686")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(MINGW_DEPS_PREFIX "$ENV{XDG_CACHE_HOME}/tavorin/deps/prefix-i686")
else()
  set(MINGW_DEPS_PREFIX "$ENV{HOME}/.cache/tavorin/deps/prefix-i686")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${_tc} "${MINGW_DEPS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ZLIB_USE_STATIC_LIBS ON)  # else FindZLIB picks libz.dll.a and the programs need zlib1.dll
# Static runtime: no libgcc_s, libstdc++ or libwinpthread DLL beside the programs.
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
# Test programs run through the 32-bit Wine loader (under qemu where the kernel runs no 32-bit programs);
# cmake/TavorinTests.cmake tells every test of this configuration through TAVORIN_WINE_ARCH.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../wine-run.sh")
