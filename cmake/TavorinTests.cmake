# tavorin_gtest(NAME SOURCES... [LIBS libs...] [WRAPPER script])
# One CTest entry per test program (one Wine start each); every case is written to
# ${CMAKE_BINARY_DIR}/test-results/NAME.xml so scripts/test.sh can count single cases.
# WRAPPER: a bash script that sets up around the run and then runs its arguments (the emulator and the program).
function(tavorin_gtest name)
  cmake_parse_arguments(T "" "WRAPPER" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${TAVORIN_ROOT}/tests)
  if(WIN32)
    target_link_options(${name} PRIVATE -mconsole)
  endif()
  if(TAVORIN_CAN_RUN_TESTS)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-results)
    if(WIN32)
      # Wine sees the build tree through its Z: drive.
      set(_xml "Z:${CMAKE_BINARY_DIR}/test-results/${name}.xml")
    else()
      set(_xml "${CMAKE_BINARY_DIR}/test-results/${name}.xml")
    endif()
    if(T_WRAPPER)
      add_test(NAME ${name} COMMAND bash ${T_WRAPPER} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>
        --gtest_output=xml:${_xml})
    else()
      add_test(NAME ${name} COMMAND ${name} --gtest_output=xml:${_xml})
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT 600
      ENVIRONMENT "TAVORIN_TEST_DATA=${TAVORIN_ROOT}/tests/data")
  endif()
endfunction()

# The 32-bit programs run under the 32-bit Wine in a 32-bit prefix of their own: CTest reads this file before
# it runs any test of the configuration, so the emulator and the end-to-end scripts alike see the setting.
if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4 AND TAVORIN_CAN_RUN_TESTS)
  file(WRITE ${CMAKE_BINARY_DIR}/wine-arch.cmake "set(ENV{TAVORIN_WINE_ARCH} win32)\n")
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/wine-arch.cmake)
endif()
