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
file(REMOVE_RECURSE "${PREFIX}")
