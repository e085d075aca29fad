# Every #include "..." of the tree follows the README's table of which folder may include which.
add_test(NAME include_layers
         COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/helpers/check_includes.cmake)
