# Real play is repeatable: each level, and the whole game in one run, played twice from its script in
# two processes, logs the same and draws the same screenshots. Checked in the release build: the
# sanitizer build plays every script once already, as its playthrough tests.
if(cw_sanitized)
  return()
endif()
foreach(name full_game level1 level2 level3 level4 level5 level6 level7 level8 level9 level10)
  add_test(NAME determinism_${name}
           COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:castlewright>
                   -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/playthrough/${name}.script
                   -DDIR=${CMAKE_CURRENT_BINARY_DIR}/determinism/${name} -P ${CMAKE_CURRENT_LIST_DIR}/helpers/play_twice.cmake)
  set_tests_properties(determinism_${name} PROPERTIES TIMEOUT 300)
endforeach()
