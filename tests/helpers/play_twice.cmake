# Plays one script twice, as two separate runs of the game on fresh data folders, and fails unless
# the two logs are the same byte for byte.
# Run: cmake -DGAME=<castlewright> -DSCRIPT=<file> -DDIR=<scratch folder> -P play_twice.cmake
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
foreach(run 1 2)
  execute_process(COMMAND "${GAME}" --headless --data-dir "${DIR}/data${run}" --log "${DIR}/run${run}.log"
                          --script "${SCRIPT}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} of ${SCRIPT} exited with ${rc}:\n${out}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${DIR}/run1.log" "${DIR}/run2.log" RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "two runs of ${SCRIPT} logged differently: compare ${DIR}/run1.log and ${DIR}/run2.log")
endif()
