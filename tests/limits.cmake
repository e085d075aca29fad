# The game under a file-size limit of nothing: every write fails, and the game still plays and ends
# normally (a file-size signal would end it with 153).
add_test(NAME limits_file_size
         COMMAND sh -c "ulimit -f 0 && exec \"$0\" --headless --data-dir \"$1\" --scene Empty --quit-after 1"
                 $<TARGET_FILE:castlewright> "${CMAKE_CURRENT_BINARY_DIR}/limits-data")
