# cmake -DINPUT=FILE -DOUTPUT=FILE.gz -P Gzip.cmake
# Best compression, and neither name nor time in the header: the same input
# gives the same bytes.
execute_process(COMMAND gzip -9 -n -c ${INPUT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "gzip ${INPUT} failed: ${status}")
endif()
