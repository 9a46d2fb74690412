# Runs TOOL with OPTIONS ("|"-separated) and INPUT as its file, and compares what it printed with
# EXPECTED byte for byte.
string(REPLACE "|" ";" options "${OPTIONS}")
execute_process(COMMAND ${TOOL} ${options} ${INPUT} OUTPUT_FILE ${ACTUAL} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TOOL} ended with ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ACTUAL} ${EXPECTED} RESULT_VARIABLE differs)
if(differs)
  file(READ ${ACTUAL} actual)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${actual}")
endif()
