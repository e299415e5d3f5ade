# Makes DIR/seeds a fresh seed corpus written by WRITER, and DIR/found an empty
# folder for what the fuzzer finds.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}/seeds" "${DIR}/found")
execute_process(COMMAND "${WRITER}" "${DIR}/seeds" RESULT_VARIABLE status)
file(GLOB seeds "${DIR}/seeds/*")
if(NOT status EQUAL 0 OR NOT seeds)
  message(FATAL_ERROR "${WRITER} wrote no seed corpus (exit status ${status})")
endif()
