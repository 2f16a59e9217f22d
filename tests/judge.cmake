# Runs one test program and passes it only when it exited with 0, printed no failure and got as
# far as its closing totals (QtTest's, or the line CLOSING matches): a program that ends early
# (std::_Exit from a stray End, a crash, a qFatal, a script's early return) fails here even
# when its status is 0.
#   cmake -DTIMEOUT=seconds [-DCLOSING=regex] -P judge.cmake -- program [argument...]

set(command "")
set(past_separator OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(past_separator)
    # Escaped, so that an argument holding ";" stays one argument and is not a list of two.
    string(REPLACE ";" "\\;" argument "${CMAKE_ARGV${i}}")
    list(APPEND command "${argument}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(past_separator ON)
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "judge.cmake: no program given after --")
endif()
if(NOT CLOSING)
  set(CLOSING "Totals: [0-9]+ passed, 0 failed")
endif()
if(NOT TIMEOUT)
  set(TIMEOUT 300)
endif()

# Ended by coreutils' timeout, politely and then for good: CMake's own TIMEOUT leaves the program
# running from CMake 3.31 on (Debian 13), and a program past its time must not outlive its run.
# In the foreground, so that Ctrl+C reaches the program as well.
math(EXPR backstop "${TIMEOUT} + 10")
execute_process(COMMAND timeout --foreground --kill-after=5 ${TIMEOUT} ${command} RESULT_VARIABLE status
  OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT ${backstop})
message(NOTICE "${output}")

set(faults "")
if(status STREQUAL "124" OR status STREQUAL "137")
  list(APPEND faults "it ran out of its ${TIMEOUT} s")
elseif(NOT status STREQUAL "0")
  list(APPEND faults "it ended with status ${status}")
endif()
if(output MATCHES "(^|\n)(FAIL!|FAIL:|QFATAL)")
  list(APPEND faults "it printed a failure")
endif()
if(NOT output MATCHES "(^|\n)${CLOSING}")
  list(APPEND faults "it never printed a clean totals line")
endif()
if(faults)
  list(JOIN faults "; " faults)
  message(FATAL_ERROR "judge: ${faults}")
endif()
