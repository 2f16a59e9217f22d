# How every QtTest program is run by CTest; included before tools/ and tests/ are.

# The closing line of a program that counts its own checks, as the screen-reader scripts do: at
# least one passed and none failed.
set(VORRAKS_CHECKS_CLOSING "[1-9][0-9]* passed, 0 failed")

# vorraks_qtest(name TARGET program [TIMEOUT s] [CLOSING regex] [LAUNCHER command...] [ARGS ...]):
# one CTest run of a QtTest program, without a display unless its launcher gives it one, judged by
# its output as well as its status (judge.cmake). An argument holding ";" is written with
# $<SEMICOLON>.
function(vorraks_qtest name)
  cmake_parse_arguments(T "" "TARGET;TIMEOUT;CLOSING" "LAUNCHER;ARGS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(closing "")
  if(T_CLOSING)
    set(closing "-DCLOSING=${T_CLOSING}")
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DTIMEOUT=${T_TIMEOUT} ${closing}
      -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/judge.cmake
      -- ${T_LAUNCHER} $<TARGET_FILE:${T_TARGET}> ${T_ARGS})
  math(EXPR ctest_timeout "${T_TIMEOUT} + 10")
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VORRAKS_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT ${ctest_timeout})
endfunction()
