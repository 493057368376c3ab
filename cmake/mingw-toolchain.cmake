# Cross-compiles for Windows with Debian's MinGW-w64 for the processor the including file names.
# The posix thread model's compilers: GCC 12's win32 model has no std::thread or std::mutex,
# which the program and its tests use.
# Everything links statically (winpthreads included), so the .exe files need no DLL beside them.
set(mingw_target ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${mingw_target}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_target}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_target}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_target})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Hardening for every target. The stack protector's runtime (libssp) links statically with the
# rest, so no libssp-0.dll is needed. MinGW-w64 headers check buffer sizes under _FORTIFY_SOURCE
# only from version 11 on; older ones (Debian 12 has 10) do not mention it at all.
set(hardening "-fstack-protector-strong")
file(STRINGS /usr/${mingw_target}/include/_mingw.h fortify REGEX "_FORTIFY_SOURCE" LIMIT_COUNT 1)
if(fortify)
  string(APPEND hardening " -D_FORTIFY_SOURCE=2")
endif()
set(CMAKE_C_FLAGS_INIT "${hardening}")
set(CMAKE_CXX_FLAGS_INIT "${hardening}")
# Windows 7 (6.1) is the oldest the code runs on (FindExInfoBasic, FIND_FIRST_EX_LARGE_FETCH).
# ld sets dynamic base, NX and (64-bit) high-entropy VA by default; they are named anyway, so an
# older linker cannot drop them.
set(pe_flags "-Wl,--major-subsystem-version,6,--minor-subsystem-version,1")
string(APPEND pe_flags " -Wl,--major-os-version,6,--minor-os-version,1")
string(APPEND pe_flags " -Wl,--tsaware,--dynamicbase,--nxcompat")
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  string(APPEND pe_flags " -Wl,--high-entropy-va")
else()
  string(APPEND pe_flags " -Wl,--large-address-aware")
endif()
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static ${pe_flags}")
