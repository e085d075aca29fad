# Checks that the README's table of Debian packages lists exactly what scripts/bootstrap installs.
# Run: cmake -DROOT=<source dir> -P check_packages.cmake
file(READ "${ROOT}/scripts/bootstrap" bootstrap)
string(REGEX MATCH "\npackages=\\(([^)]*)\\)" found "${bootstrap}")
string(REGEX MATCHALL "[a-z0-9][a-z0-9.+-]+" installed "${CMAKE_MATCH_1}")

file(READ "${ROOT}/README.md" readme)
string(REGEX MATCH "\n## Dependencies \\(Debian packages\\)\n(.*)" found "${readme}")
if(NOT found)
  message(FATAL_ERROR "README.md has no section \"Dependencies (Debian packages)\"")
endif()
string(REGEX REPLACE "\n## .*" "" section "${CMAKE_MATCH_1}")
# The last cell of each row, without its remarks in parentheses and past its header.
string(REGEX MATCHALL "\\|[^|\n]*\\|\n" cells "${section}\n")
string(REGEX REPLACE "\\([^)]*\\)" "" cells "${cells}")
string(REGEX MATCHALL "[a-z0-9][a-z0-9.+-]+" listed "${cells}")
list(REMOVE_ITEM listed package)

set(missing ${installed})
list(REMOVE_ITEM missing ${listed})
set(extra ${listed})
list(REMOVE_ITEM extra ${installed})
if(missing OR extra)
  message(FATAL_ERROR "README.md's package table and scripts/bootstrap differ: installed but not in the table: "
                      "${missing}; in the table but not installed: ${extra}")
endif()
list(LENGTH installed n)
message(STATUS "${n} packages, the same in README.md and scripts/bootstrap")
