# The game as a web page: hog.html with hog.js, hog.wasm and hog.data (the content).
hog_sources(HOG_WEB_MAIN app/browser)
add_executable(hog ${HOG_WEB_MAIN})
set_target_properties(hog PROPERTIES SUFFIX ".html")
hog_link_layers(hog ${HOG_ALL_LAYERS})
target_link_options(hog PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  # Debian's emscripten calls its HTML minifier wrongly.
  -sMINIFY_HTML=0
  "-sEXPORTED_RUNTIME_METHODS=['ccall']" "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  # SDL's audio calls back into the game through dynCall, which the runtime otherwise
  # leaves out: the page would stay silent. (In a file: the build tools mangle its `$`.)
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/app/browser/runtime-functions.json"
  "--shell-file=${CMAKE_SOURCE_DIR}/app/browser/shell.html"
  "--preload-file=${CMAKE_SOURCE_DIR}/content@/content"
  "--preload-file=${HOG_DEFAULT_FONT}@${HOG_DEFAULT_FONT}")
set_property(TARGET hog APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/browser/shell.html)
hog_warnings(hog)

# What a web game has beside the game: the offline copy's worker, the manifest and its
# icon, the kit settings a studio replaces (empty: the scenes' own), and `/` as the page.
set(HOG_PAGE_FILES sw.js hog.webmanifest icon.svg kit-settings.json)
foreach(file IN LISTS HOG_PAGE_FILES)
  configure_file(${CMAKE_SOURCE_DIR}/app/browser/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()
add_custom_command(TARGET hog POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:hog> ${CMAKE_BINARY_DIR}/index.html
  COMMAND node ${CMAKE_SOURCE_DIR}/scripts/web/compress.mjs ${CMAKE_BINARY_DIR} hog.html index.html hog.js hog.wasm hog.data
    ${HOG_PAGE_FILES}
  VERBATIM)
