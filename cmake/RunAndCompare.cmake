# Runs a program with a file on standard input and compares its standard output and
# exit status with what is expected. Inputs: COMMAND (list), INPUT, EXPECTED, EXIT_CODE.
execute_process(COMMAND ${COMMAND} INPUT_FILE ${INPUT} OUTPUT_VARIABLE out
                RESULT_VARIABLE rc)
file(READ ${EXPECTED} expected)
string(REPLACE "\r\n" "\n" out "${out}")
if(NOT rc STREQUAL EXIT_CODE)
  message(FATAL_ERROR "exit status ${rc}, expected ${EXIT_CODE}; output:\n${out}")
endif()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "output differs.\n--- got\n${out}--- expected\n${expected}")
endif()
