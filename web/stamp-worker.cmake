# Writes the offline worker (sw.js) with an id made of this build's files, so that a browser that
# kept an older build takes the new one: cmake -DSITE=DIR -DTEMPLATE=sw.js.in -P stamp-worker.cmake
set(sums "")
foreach(file castlewright.js castlewright.wasm castlewright.data castlewright-music.js castlewright-music.data
    index.html shell.js manifest.webmanifest)
  file(MD5 "${SITE}/${file}" sum)
  string(APPEND sums "${sum}")
endforeach()
string(MD5 id "${sums}")
string(SUBSTRING "${id}" 0 12 BUILD_ID)
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
