# ormalin_modul(NAME SOURCES ... [DEPS ...]): one static library per module folder.
function(ormalin_modul name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(ormalin_${name} STATIC ${M_SOURCES})
  target_include_directories(ormalin_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(M_DEPS)
    target_link_libraries(ormalin_${name} PUBLIC ${M_DEPS})
  endif()
endfunction()

# ormalin_test(NAME SOURCES ... [DEPS ...]): one GoogleTest program, one ctest entry.
# Under the cross build ctest runs it through Wine (CMAKE_CROSSCOMPILING_EMULATOR).
# One entry per program rather than per case: a Wine start costs far more than a case.
function(ormalin_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_DEPS} ormalin_test_ortak GTest::gtest GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/${name})
  # Each program in a folder of its own: its log file beside it is its own too.
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()

# ormalin_ayikla(TARGET): a release program ships without its debugging information;
# the symbols are kept beside it, in the program's file name + ".debug" (named in the
# program), to read the module offsets of crash records and log lines against.
function(ormalin_ayikla hedef)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR NOT CMAKE_OBJCOPY)
    return()
  endif()
  add_custom_command(TARGET ${hedef} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${hedef}> $<TARGET_FILE:${hedef}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=$<TARGET_FILE:${hedef}>.debug
            $<TARGET_FILE:${hedef}>
    VERBATIM)
endfunction()
