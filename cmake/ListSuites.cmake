# Run after a test program is linked: writes one CTest entry per test suite of the program.
# In: EXE (the program), OUT (the file to write), LABEL, POOL (the server pool's folder).
# One process per suite, not per case: starting a test program (loading Qt, taking a pool
# server, reading the databases' state) costs several times what most cases cost.
execute_process(COMMAND "${EXE}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${rc}):\n${listing}\n${errors}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  # A suite's line starts at the margin and ends with a dot (a typed suite adds a comment);
  # its cases follow indented.
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( |$)")
    list(APPEND suites "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${EXE} lists no test suite:\n${listing}")
endif()
set(content "")
foreach(suite IN LISTS suites)
  string(APPEND content
    "add_test([==[${suite}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==] --gtest_brief=1)\n"
    "set_tests_properties([==[${suite}]==] PROPERTIES LABELS ${LABEL} TIMEOUT 900 SKIP_RETURN_CODE 77\n"
    "  FIXTURES_REQUIRED halvenor_db_pool\n"
    "  ENVIRONMENT [==[HALVENOR_TEST_DB_POOL=${POOL};HALVENOR_TEST_SKIP_EXIT_CODE=77]==])\n")
endforeach()
file(WRITE "${OUT}.new" "${content}")
file(RENAME "${OUT}.new" "${OUT}")
