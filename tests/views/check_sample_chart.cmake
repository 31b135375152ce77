# Draws the sample session's chart as the README shows it (in sample/, "vek --format=svg
# -q session.log") and fails unless it equals the committed sample/session.svg.
execute_process(COMMAND ${VEK} --format=svg -q session.log
                WORKING_DIRECTORY ${SAMPLE}
                OUTPUT_FILE ${OUTPUT}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vek --format=svg -q session.log: status ${status}")
endif()
file(READ ${OUTPUT} drawn HEX)
file(READ ${SAMPLE}/session.svg committed HEX)
if(NOT drawn STREQUAL committed)
  message(FATAL_ERROR "sample/session.svg is not the chart that vek draws now (${OUTPUT}); "
                      "make it again: cd sample && ../build/vek --format=svg -q session.log > session.svg")
endif()
