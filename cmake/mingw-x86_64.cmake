# 64-bit Windows: the same code as the 32-bit build, so that the Windows tests can run under Wine
# on machines that cannot run 32-bit programs.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
