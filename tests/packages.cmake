# The README's package table and scripts/bootstrap list the same Debian packages.
add_test(NAME readme_packages
         COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/helpers/check_packages.cmake)
