# Writes the CTest file of the unit tests: one test per GoogleTest suite,
# which runs the suite's tests in one process (a process per test started
# the binary some 800 times, which cost more than the tests themselves).
# Called after velqor_tests is built:
#   cmake -D TEST_EXECUTABLE=... -D CTEST_FILE=... -D TEST_TIMEOUT=... -P unit_suites.cmake
# Each test gets the time limit TEST_TIMEOUT (seconds).
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE liste RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed: ${status}")
endif()
string(REPLACE "\n" ";" zeilen "${liste}")
set(inhalt "")
foreach(zeile IN LISTS zeilen)
  # A suite line starts in column 0 with "Suite." (a typed suite adds a
  # comment after it); its tests follow indented.
  if(zeile MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND inhalt "add_test([=[${suite}]=] [==[${TEST_EXECUTABLE}]==] [=[--gtest_filter=${suite}.*]=])\n"
                         "set_tests_properties([=[${suite}]=] PROPERTIES TIMEOUT ${TEST_TIMEOUT})\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${inhalt}")
