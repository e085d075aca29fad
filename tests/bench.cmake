# The reference workloads at a small size, checked for the figures that show they ran right.
set(_check "${CMAKE_CURRENT_LIST_DIR}/bench/check_figures.sh")

# 100 objects for one second: 10 timers fire twice; object 0 has slid 0.6 and its yoyo scale
# tween is at its top (1.0 s is 2.5 periods of 0.4 s).
add_test(NAME bench_anim_workload COMMAND ${_check} $<TARGET_FILE:castlewright-bench> anim --objects 100 --frames 60
  -- timer_fires=20 obj0_x=0.6 obj0_scale=1.5
  obj0_scale_frame1=1.00852 obj0_scale_frame6=1.25 obj0_scale_frame12=1.5 obj0_scale_frame24=1.0)

# 60 steps at 50 Hz; changes reported in the step they happen and the overlaps at setup seen.
add_test(NAME bench_physics_workload COMMAND ${_check} $<TARGET_FILE:castlewright-bench> physics --steps 60 --hz 50
  -- enters=329 exits=263 contact_convention=same_step,setup_overlaps_seen)
# Ten times a hundred times the movers and the rows of triggers, at the same density, for 20 steps:
# every enter and exit still counted as the overlap rule gives, ten times as many as at 1,000.
add_test(NAME bench_physics_10000_movers_workload COMMAND ${_check} $<TARGET_FILE:castlewright-bench> physics
  --movers 10000 --steps 20 --hz 50
  -- movers=10000 triggers=50000 enters=15177 exits=8480 contact_convention=same_step,setup_overlaps_seen)

add_test(NAME bench_startup_workload COMMAND ${_check} $<TARGET_FILE:castlewright-bench> startup
  -- workload=startup_frame first_frame_epoch_us=*)
add_test(NAME bench_startup_empty_workload COMMAND ${_check} $<TARGET_FILE:castlewright-bench> startup --empty
  -- workload=startup_quit)

# Level 1 played by itself for 78 s of 1/60 s frames: it completes 77 s in (the first frame after it).
add_test(NAME bench_level_workload COMMAND ${_check} $<TARGET_FILE:castlewright-bench> level --level 1 --seconds 78
  -- workload=level frames=4680 completed_at_s=77.018 heaviest_frame_cpu_ms=*)

# Level 3 drawn for a few frames at a small size, at the low tier and half scale: it runs and reports.
add_test(NAME bench_render_workload COMMAND ${_check} $<TARGET_FILE:castlewright-bench> render --scene GamePlay
  --level 3 --frames 3 --size 320x180 --quality low --scale 0.5
  -- workload=render frames=3 quality=low scale=0.500 fps=* limit_fps=* fraction_of_limit=*)

# Level 3 in a window on a virtual display for a second: it opens, draws and reports.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME bench_window_workload COMMAND ${_check} ${XVFB_RUN} -a -s "-screen 0 640x360x24"
    $<TARGET_FILE:castlewright-bench> window --level 3 --seconds 1 --size 640x360
    -- workload=window level=3 fps=* lowest_scale=* final_scale=*)
  set_tests_properties(bench_window_workload PROPERTIES
                       ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
endif()

# Level 3's playthrough played through with a frame drawn at each of its seven shots, the briefing
# the first.
add_test(NAME bench_render_script_workload COMMAND ${_check} $<TARGET_FILE:castlewright-bench> render
  --script ${CMAKE_SOURCE_DIR}/tests/playthrough/level3.script --frames 1 --size 320x180 --quality low
  -- workload=render shots=7 shot_level3_briefing_fps=* shot_level3_start_fps=* shot_level3_complete_cpu_per_frame_ms=* limit_fps=*)
