# SPDX-License-Identifier: GPL-3.0-or-later
set(TARV_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzzer runs under ctest")

if(TARV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzzers' libraries need coverage instrumentation too, or libFuzzer sees only
# the few lines of each fuzz target and cannot learn to get past the checks.
if(TARV_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# tarv_add_fuzzer(NAME SOURCE LIBS... ) builds a libFuzzer target when TARV_FUZZ is on
# and registers a bounded run of it with ctest, seeded from tests/fuzz/corpus/NAME.
function(tarv_add_fuzzer name source)
  if(NOT TARV_FUZZ)
    return()
  endif()
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARGN} tarv_warnings)
  set(corpus_seed ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
  set(corpus_work ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${PROJECT_SOURCE_DIR}/tests/fuzz/run_fuzzer.sh $<TARGET_FILE:${name}> ${corpus_seed} ${corpus_work}
            ${TARV_FUZZ_SECONDS})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()

