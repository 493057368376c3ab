# The fuzz build: every library gets libFuzzer's coverage hooks and the address and undefined
# behaviour sanitizers, so a fault anywhere under a target stops it; only the targets themselves
# link libFuzzer's main (tests/fuzz).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "VELQUIST_BUILD_FUZZ needs clang, whose libFuzzer runs the targets")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer -g)
add_link_options(-fsanitize=address,undefined)
