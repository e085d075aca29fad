# A headless run that opens no window, plays no sound, reads no input events and fetches nothing
# loads neither SDL nor libcurl (nor what they bring in): the dynamic loader's own report of the
# libraries it starts.
add_test(NAME startup_loads_no_window_sound_or_network_library
         COMMAND sh -c [[
out=$(LD_DEBUG=libs "$0" --headless --scene Empty --quit-after 0 2>&1) || { echo "$out"; exit 1; }
echo "$out" | grep -q "calling init:.*libstdc++" || { echo "the loader reported no libraries"; exit 1; }
if echo "$out" | grep -E "calling init:.*lib(SDL2|curl)"; then echo "loaded by a headless run (above)"; exit 1; fi
]] $<TARGET_FILE:castlewright>)
