# cmake -DNM=<nm> -DPROGRAM=<file> -DEXPECT=absent|present -P test_seam_symbols.cmake
# Lists the program's symbols and fails unless the test seam's (scripted mode,
# its checks and the call trace) are absent, or present for a test program.
execute_process(COMMAND ${NM} -C ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE symbols ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR symbols STREQUAL "")
  message(FATAL_ERROR "${NM} found no symbols in ${PROGRAM}: ${errors}")
endif()
set(seam "(script|script_mode|trace)::")
string(REGEX MATCHALL "[^\n]*(${seam})[^\n]*" found "${symbols}")
list(LENGTH found count)
if(EXPECT STREQUAL "absent" AND count GREATER 0)
  list(JOIN found "\n" lines)
  message(FATAL_ERROR "${PROGRAM} holds ${count} test seam symbols:\n${lines}")
elseif(EXPECT STREQUAL "present" AND count EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} holds no test seam symbol: the pattern finds nothing")
endif()
message(STATUS "${PROGRAM}: ${count} test seam symbols")
