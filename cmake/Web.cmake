# The game as a web page: hog.html with hog.js, hog.wasm and hog.data (the content), the
# page that is served. Beside it the browser tests' page, hog-test.html, the one page that
# also answers the automation commands from the page's script (hog_control), which on the
# served page anyone with the browser's console could use to play for the player.
hog_sources(HOG_WEB_MAIN app/browser)
function(hog_web_page name)
  add_executable(${name} ${HOG_WEB_MAIN})
  set_target_properties(${name} PROPERTIES SUFFIX ".html")
  hog_link_layers(${name} ${HOG_ALL_LAYERS})
  if(ARGN STREQUAL "WITH_CONTROL")
    target_compile_definitions(${name} PRIVATE HOG_WEB_CONTROL=1)
  endif()
  target_link_options(${name} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
    # Debian's emscripten calls its HTML minifier wrongly.
    -sMINIFY_HTML=0
    "-sEXPORTED_RUNTIME_METHODS=['ccall']" "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
    "--shell-file=${CMAKE_SOURCE_DIR}/app/browser/shell.html"
    "--preload-file=${CMAKE_SOURCE_DIR}/content@/content"
    "--preload-file=${HOG_DEFAULT_FONT}@${HOG_DEFAULT_FONT}")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/browser/shell.html)
  hog_warnings(${name})
endfunction()
hog_web_page(hog)
hog_web_page(hog-test WITH_CONTROL)
