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
  "--shell-file=${CMAKE_SOURCE_DIR}/app/browser/shell.html"
  "--preload-file=${CMAKE_SOURCE_DIR}/content@/content"
  "--preload-file=${HOG_DEFAULT_FONT}@${HOG_DEFAULT_FONT}")
set_property(TARGET hog APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/browser/shell.html)
hog_warnings(hog)
