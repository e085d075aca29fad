# Every tests/playthrough/*.script is played headless by the real game with a fresh data folder and
# must exit 0. The game reads the script's own "# args:" and "# progress:" lines itself.
file(GLOB playthrough_scripts CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/playthrough/*.script")
set(playthrough_dir "${CMAKE_CURRENT_BINARY_DIR}/playthrough")
file(MAKE_DIRECTORY ${playthrough_dir})
foreach(script ${playthrough_scripts})
  get_filename_component(name ${script} NAME_WE)
  set(data_dir "${playthrough_dir}/${name}-data")
  add_test(NAME playthrough_${name}_clean COMMAND ${CMAKE_COMMAND} -E rm -rf "${data_dir}")
  set_tests_properties(playthrough_${name}_clean PROPERTIES FIXTURES_SETUP playthrough_${name})
  add_test(NAME playthrough_${name}
           COMMAND castlewright --headless --data-dir "${data_dir}" --log "${playthrough_dir}/${name}.log"
                   --script ${script})
  set_tests_properties(playthrough_${name} PROPERTIES FIXTURES_REQUIRED playthrough_${name} TIMEOUT 300)
endforeach()

# The game in a real window, on a virtual X display: level 3 played through the window's own event
# loop and GL context, its screenshots read back from the window. Fixed 50 ms frames keep the
# script's timing exact and the run short on a software renderer.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  set(window_dir "${playthrough_dir}/window")
  add_test(NAME window_level3_clean COMMAND ${CMAKE_COMMAND} -E rm -rf "${window_dir}")
  set_tests_properties(window_level3_clean PROPERTIES FIXTURES_SETUP window_level3)
  add_test(NAME window_level3
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" $<TARGET_FILE:castlewright> --data-dir "${window_dir}/data"
                   --shots "${window_dir}" --log "${window_dir}/level3.log"
                   --script ${CMAKE_CURRENT_SOURCE_DIR}/playthrough/level3.script --frame-time 0.05)
  # Without a sound card: one warning, not ALSA's own lines.
  set_tests_properties(window_level3 PROPERTIES FIXTURES_REQUIRED window_level3 TIMEOUT 300
                       FAIL_REGULAR_EXPRESSION "ALSA lib"
                       ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp")
endif()
