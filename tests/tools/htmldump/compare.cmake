# Runs htmldump --tokens on INPUT in pieces of CHUNK units and compares its output with EXPECTED.
set(extra)
if(EXISTS ${ARGS_FILE})
  file(STRINGS ${ARGS_FILE} extra)
endif()
execute_process(COMMAND ${TOOL} --tokens --chunk ${CHUNK} ${extra} ${INPUT}
                OUTPUT_VARIABLE actual RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "htmldump exited with ${status}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${actual}")
endif()
