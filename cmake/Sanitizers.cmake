# Sanitizers apply to everything in the build folder, libraries included,
# so that a fault found in a test is found where it happens.
if(LP_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(LP_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT LP_SANITIZE STREQUAL "none")
  message(FATAL_ERROR "LP_SANITIZE must be address, thread or none")
endif()

# Tests that exercise threads carry this label; the TSan build runs only them.
set(LP_THREADED_LABEL threaded)

# The fuzz build (clang): every library is instrumented for libFuzzer's
# coverage and checked by ASan + UBSan; only the fuzz targets link the
# fuzzer's main (fuzz/CMakeLists.txt).
if(LP_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
