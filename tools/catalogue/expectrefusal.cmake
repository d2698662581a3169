# Runs the catalogue generator on a faulty source: it must exit with 1, say
# PATTERN, and leave no catalogue file.
file(WRITE ${TARGET} "stale")
execute_process(COMMAND ${GENERATOR} ${SOURCE} ${TARGET} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit code 1, got ${rc}: ${err}")
endif()
if(NOT err MATCHES "${PATTERN}")
  message(FATAL_ERROR "expected a message matching '${PATTERN}', got: ${err}")
endif()
if(EXISTS ${TARGET})
  message(FATAL_ERROR "a refused source left ${TARGET} behind")
endif()
message(STATUS "refused as expected: ${err}")
