# Every tests/playthrough/*.script is played headless by the real game with a fresh data folder and
# must exit 0. A line "# args: ..." in a script adds command-line options (e.g. --level 3 --scene GamePlay);
# a line "# progress: KEY N" stores N under KEY first, for a script that plays a returning child.
file(GLOB playthrough_scripts CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/playthrough/*.script")
set(playthrough_dir "${CMAKE_CURRENT_BINARY_DIR}/playthrough")
file(MAKE_DIRECTORY ${playthrough_dir})
foreach(script ${playthrough_scripts})
  get_filename_component(name ${script} NAME_WE)
  set(data_dir "${playthrough_dir}/${name}-data")
  file(STRINGS ${script} arg_lines REGEX "^# args: ")
  set(extra_args "")
  foreach(line ${arg_lines})
    string(REGEX REPLACE "^# args: " "" line "${line}")
    separate_arguments(line UNIX_COMMAND "${line}")
    list(APPEND extra_args ${line})
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script})

  add_test(NAME playthrough_${name}_clean COMMAND ${CMAKE_COMMAND} -E rm -rf "${data_dir}")
  set_tests_properties(playthrough_${name}_clean PROPERTIES FIXTURES_SETUP playthrough_${name})
  file(STRINGS ${script} progress_lines REGEX "^# progress: ")
  foreach(line ${progress_lines})
    string(REGEX REPLACE "^# progress: " "" line "${line}")
    separate_arguments(line UNIX_COMMAND "${line}")
    list(GET line 0 key)
    add_test(NAME playthrough_${name}_progress_${key} COMMAND preferences_probe "${data_dir}" set ${line})
    set_tests_properties(playthrough_${name}_progress_${key} PROPERTIES FIXTURES_SETUP playthrough_${name}
                         DEPENDS playthrough_${name}_clean)
  endforeach()
  add_test(NAME playthrough_${name}
           COMMAND castlewright --headless --data-dir "${data_dir}" --log "${playthrough_dir}/${name}.log"
                   --script ${script} ${extra_args})
  set_tests_properties(playthrough_${name} PROPERTIES FIXTURES_REQUIRED playthrough_${name} TIMEOUT 300)
endforeach()

# The game in a real window, on a virtual X display: level 3 played through the window's own event
# loop and GL context, its screenshots read back from the window.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  set(window_dir "${playthrough_dir}/window")
  add_test(NAME window_level3_clean COMMAND ${CMAKE_COMMAND} -E rm -rf "${window_dir}")
  set_tests_properties(window_level3_clean PROPERTIES FIXTURES_SETUP window_level3)
  add_test(NAME window_level3
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" $<TARGET_FILE:castlewright> --data-dir "${window_dir}/data"
                   --shots "${window_dir}" --log "${window_dir}/level3.log"
                   --script ${CMAKE_CURRENT_SOURCE_DIR}/playthrough/level3.script --level 3 --scene LoadingScene)
  set_tests_properties(window_level3 PROPERTIES FIXTURES_REQUIRED window_level3 TIMEOUT 300
                       ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp")
endif()
