# The browser build's libraries: SDL2, Bullet, pugixml, libspng (with zlib) and TurboJPEG built for
# WebAssembly by scripts/web-libs
# (CW_WEB_PREFIX), header-only libraries from the Debian packages' include folders, and Emscripten's
# own OpenGL ES 3 (WebGL 2). The targets carry the desktop build's names, so the areas link the same.
set(CW_WEB_PREFIX "" CACHE PATH "Where scripts/web-libs installed the WebAssembly libraries")
if(NOT EXISTS "${CW_WEB_PREFIX}/lib/libSDL2.a" OR NOT EXISTS "${CW_WEB_PREFIX}/lib/libturbojpeg.a")
  message(FATAL_ERROR "No WebAssembly libraries in '${CW_WEB_PREFIX}': make web builds them (scripts/web-libs)")
endif()

# Header-only libraries: only their own folders of /usr/include, never the system's C headers.
set(cw_web_headers "${CMAKE_BINARY_DIR}/web-headers")
foreach(dir glm nlohmann CLI fmt stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/bootstrap installs its Debian package")
  endif()
  file(MAKE_DIRECTORY "${cw_web_headers}")
  file(CREATE_LINK "/usr/include/${dir}" "${cw_web_headers}/${dir}" SYMBOLIC)
endforeach()

function(cw_web_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE "${cw_web_headers}" ${ARGN})
endfunction()

cw_web_target(glm::glm)
cw_web_target(nlohmann_json::nlohmann_json)
cw_web_target(CLI11::CLI11)
cw_web_target(fmt::fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

cw_web_target(PkgConfig::SDL2 "${CW_WEB_PREFIX}/include" "${CW_WEB_PREFIX}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${CW_WEB_PREFIX}/lib/libSDL2.a")
# SDL's Web Audio and its callbacks call the helpers of Emscripten's that this file names (sound
# resumes on a touch); a file, as their names start with '$'.
target_link_options(PkgConfig::SDL2 INTERFACE
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/sdl-js-helpers.json")
cw_web_target(pugixml::pugixml "${CW_WEB_PREFIX}/include")
target_link_libraries(pugixml::pugixml INTERFACE "${CW_WEB_PREFIX}/lib/libpugixml.a")

cw_web_target(PkgConfig::SPNG "${CW_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::SPNG INTERFACE "${CW_WEB_PREFIX}/lib/libspng_static.a" "${CW_WEB_PREFIX}/lib/libz.a")
cw_web_target(PkgConfig::TURBOJPEG "${CW_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::TURBOJPEG INTERFACE "${CW_WEB_PREFIX}/lib/libturbojpeg.a")

set(BULLET_INCLUDE_DIRS "${CW_WEB_PREFIX}/include/bullet")
set(BULLET_LIBRARIES "${CW_WEB_PREFIX}/lib/libBulletDynamics.a" "${CW_WEB_PREFIX}/lib/libBulletCollision.a"
  "${CW_WEB_PREFIX}/lib/libLinearMath.a")

# WebGL 2 is Emscripten's OpenGL ES 3; its headers are in Emscripten's own include folder.
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED GLOBAL)
target_link_options(PkgConfig::GLESV2 INTERFACE -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
