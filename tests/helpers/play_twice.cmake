# Plays one script twice, as two separate runs of the game on fresh data folders, and fails unless
# the two runs logged the same, line for line, and drew the same screenshots, byte for byte.
# Run: cmake -DGAME=<castlewright> -DSCRIPT=<file> -DDIR=<scratch folder> -P play_twice.cmake
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
foreach(run 1 2)
  execute_process(COMMAND "${GAME}" --headless --data-dir "${DIR}/data${run}" --log "${DIR}/run${run}.log"
                          --shots "${DIR}/shots${run}" --script "${SCRIPT}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} of ${SCRIPT} exited with ${rc}:\n${out}")
  endif()
  file(GLOB shots${run} RELATIVE "${DIR}/shots${run}" "${DIR}/shots${run}/*.png")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${DIR}/run1.log" "${DIR}/run2.log" RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "two runs of ${SCRIPT} logged differently: compare ${DIR}/run1.log and ${DIR}/run2.log")
endif()
if(NOT shots1 STREQUAL shots2)
  message(FATAL_ERROR "two runs of ${SCRIPT} took different screenshots: ${shots1} and ${shots2}")
endif()
if(NOT shots1)
  message(FATAL_ERROR "${SCRIPT} takes no screenshot: give it a shot line, so that what it draws is compared too")
endif()
foreach(shot ${shots1})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${DIR}/shots1/${shot}" "${DIR}/shots2/${shot}"
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "two runs of ${SCRIPT} drew ${shot} differently: compare ${DIR}/shots1 and ${DIR}/shots2")
  endif()
endforeach()
