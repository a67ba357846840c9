# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (POSIX threads, so std::thread works).
# Programs (moc, rcc, ...) come from the host; libraries, headers and packages only from the target.
# Pass the Windows Qt through CMAKE_PREFIX_PATH and the host Qt through QT_HOST_PATH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUORVANE_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUORVANE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORVANE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORVANE_MINGW_TRIPLET}-windres)

# The folders given in CMAKE_PREFIX_PATH (the Windows Qt, GoogleTest) hold target files too.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${QUORVANE_MINGW_TRIPLET} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# install(RUNTIME_DEPENDENCY_SET ...) reads the DLLs a program loads with MinGW's objdump.
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${QUORVANE_MINGW_TRIPLET}-objdump)
