# Cross-building for 64-bit Windows with Debian's mingw-w64 (the POSIX thread model, whose C++
# library has std::thread and std::mutex). Used by make windows and the SDL2.dll it builds.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(WUPPIKA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${WUPPIKA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WUPPIKA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${WUPPIKA_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${WUPPIKA_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
