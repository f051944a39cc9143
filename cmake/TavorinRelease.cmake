# The deliverables as a user gets them: ${TAVORIN_RELEASE_DIR} (build/<cfg>/release) holds stripped copies of the
# four programs, the clock among them linked without its test switches (src/tavorin/CMakeLists.txt). bin/ keeps the
# copies the tests run.
set(TAVORIN_RELEASE_DIR ${CMAKE_BINARY_DIR}/release)
file(MAKE_DIRECTORY ${TAVORIN_RELEASE_DIR})

# tavorin_release_copy(TARGET): after each build of TARGET, a stripped copy of it in the release folder.
function(tavorin_release_copy target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_STRIP} --strip-all -o ${TAVORIN_RELEASE_DIR}/$<TARGET_FILE_NAME:${target}> $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()
