# Runs PROGRAMMA (with no screen in the environment) and checks its one-line answer.
execute_process(COMMAND ${PROGRAMMA}
    RESULT_VARIABLE stato
    OUTPUT_VARIABLE uscita
    ERROR_VARIABLE errori
    TIMEOUT 30)
if(NOT stato EQUAL 1)
    message(FATAL_ERROR "exit status ${stato}, expected 1; stderr: ${errori}")
endif()
if(NOT errori MATCHES "^Numerello: nessuno schermo disponibile[^\n]*xvfb-run -a [^\n]*numerello\n$")
    message(FATAL_ERROR "unexpected message: '${errori}'")
endif()
