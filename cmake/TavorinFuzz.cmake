# tavorin_fuzzer(NAME SOURCES... [LIBS libs...])
# A libFuzzer target, built only in the fuzz configuration (clang, -DTAVORIN_FUZZ=ON).
# scripts/test.sh runs every registered fuzzer for a bounded time over its seed corpus
# tests/fuzz/corpus/NAME (created if missing); crashes fail the run.
function(tavorin_fuzzer name)
  if(NOT TAVORIN_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES} ${F_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY TAVORIN_FUZZERS ${name})
  file(MAKE_DIRECTORY ${TAVORIN_ROOT}/tests/fuzz/corpus/${name})
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -E env bash ${TAVORIN_ROOT}/tests/fuzz/run_fuzzer.sh
            $<TARGET_FILE:${name}> ${TAVORIN_ROOT}/tests/fuzz/corpus/${name})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()
