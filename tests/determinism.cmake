# Real play is repeatable: a level played twice from its script, in two processes, logs the same.
foreach(name level2 level3)
  add_test(NAME determinism_${name}
           COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:castlewright>
                   -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/playthrough/${name}.script
                   -DDIR=${CMAKE_CURRENT_BINARY_DIR}/determinism/${name} -P ${CMAKE_CURRENT_LIST_DIR}/helpers/play_twice.cmake)
  set_tests_properties(determinism_${name} PROPERTIES TIMEOUT 300)
endforeach()
