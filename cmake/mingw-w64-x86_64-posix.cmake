# The cross build of the game: mingw-w64 with the posix thread model, which
# gives the standard library's threads and mutexes (the default win32 model of
# Debian's compilers leaves them out).
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
