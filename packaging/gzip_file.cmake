# Compresses INPUT into OUTPUT as Debian wants documentation compressed: gzip -9n, so that the
# file holds neither its name nor a time stamp and every build gives the same bytes.
#   cmake -DGZIP=... -DINPUT=... -DOUTPUT=... -P gzip_file.cmake
execute_process(COMMAND ${GZIP} -9n -c INPUT_FILE ${INPUT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "gzip -9n ${INPUT}: ${status}")
endif()
