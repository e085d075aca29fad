# `make install` into a fresh prefix, then the installed game plays from there in another folder: a
# scene that exists only in the installed content loads, the first scene plays a second, and the
# voices the build made are installed beside the content, and its font atlas, which the installed game
# draws with; CASTLEWRIGHT_CONTENT points a game at the installed content too.
add_test(NAME install_runs_from_its_prefix
         COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/install-prefix
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/helpers/install_check.cmake)
