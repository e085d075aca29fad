# Installs BUILD into PREFIX and plays the installed game; see tests/install.cmake.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}" OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
set(share "${PREFIX}/share/castlewright")
file(WRITE "${share}/content/scenes/InstalledOnly.json" "{\"objects\": []}\n")
file(MAKE_DIRECTORY "${PREFIX}/elsewhere")

# play(GAME ARG...): runs GAME headless from another folder; it must exit 0.
function(play game)
  execute_process(COMMAND ${game} --headless --data-dir "${PREFIX}/data" ${ARGN}
                  WORKING_DIRECTORY "${PREFIX}/elsewhere" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${game} ${ARGN} exited ${rc}: ${err}")
  endif()
endfunction()
play("${PREFIX}/bin/castlewright" --scene InstalledOnly --quit-after 0)
play("${PREFIX}/bin/castlewright" --quit-after 1)
# The build's own game, pointed at the installed content.
play("${CMAKE_COMMAND};-E;env;CASTLEWRIGHT_CONTENT=${share}/content;${BUILD}/app/castlewright"
     --scene InstalledOnly --quit-after 0)

file(GLOB built "${BUILD}/voices/*.wav")
file(GLOB installed "${share}/voices/*.wav")
list(LENGTH built nbuilt)
list(LENGTH installed ninstalled)
if(NOT nbuilt EQUAL ninstalled)
  message(FATAL_ERROR "${nbuilt} voices built, ${ninstalled} installed")
endif()
# The installed game draws with the atlas installed beside its content: text drawn for a screenshot
# logs no font fault, and a damaged installed atlas is the one it reports.
file(WRITE "${PREFIX}/shot.script" "wait 1\nshot menu.png\n")
foreach(atlas good damaged)
  if(atlas STREQUAL "damaged")
    file(WRITE "${share}/font/atlas.json" "{")
  endif()
  play("${PREFIX}/bin/castlewright" --script "${PREFIX}/shot.script" --shots "${PREFIX}/shots" --log "${PREFIX}/${atlas}.log")
  file(STRINGS "${PREFIX}/${atlas}.log" faults REGEX "font:")
  if(atlas STREQUAL "good" AND faults)
    message(FATAL_ERROR "the installed game did not draw with its font atlas: ${faults}")
  elseif(atlas STREQUAL "damaged" AND NOT faults MATCHES "share/castlewright/font/atlas.json")
    message(FATAL_ERROR "the installed game did not read the atlas installed beside its content: ${faults}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
