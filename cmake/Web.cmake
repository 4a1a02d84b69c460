# The game as a web page: hog.html with hog.js, hog.wasm and hog.data (the content the
# first level needs), the page that is served, and places/*.pack, the other places' files,
# which the page fetches while the player plays (places.json says which scene needs which). Beside it the browser tests' page, hog-test.html, the one page that
# also answers the automation commands from the page's script (hog_control), which on the
# served page anyone with the browser's console could use to play for the player.
hog_sources(HOG_WEB_MAIN app/browser)
# What a web game has beside the game: the offline copy's worker, the manifest and its
# icon, and `/` as the page.
set(HOG_PAGE_FILES sw.js hog.webmanifest icon.svg)
foreach(file IN LISTS HOG_PAGE_FILES)
  configure_file(${CMAKE_SOURCE_DIR}/app/browser/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()

file(GLOB_RECURSE HOG_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set(HOG_CONTENT_SPLIT ${CMAKE_BINARY_DIR}/content-split.stamp)
add_custom_command(OUTPUT ${HOG_CONTENT_SPLIT}
  COMMAND node ${CMAKE_SOURCE_DIR}/scripts/web/split-content.mjs ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}
  COMMAND node ${CMAKE_SOURCE_DIR}/scripts/web/compress.mjs ${CMAKE_BINARY_DIR} places.json places
  COMMAND ${CMAKE_COMMAND} -E touch ${HOG_CONTENT_SPLIT}
  DEPENDS ${HOG_CONTENT_FILES} ${CMAKE_SOURCE_DIR}/scripts/web/split-content.mjs
  VERBATIM)
add_custom_target(hog-content-split DEPENDS ${HOG_CONTENT_SPLIT})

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
    # SDL's audio calls back into the game through dynCall, which the runtime otherwise
    # leaves out: the page would stay silent. (In a file: the build tools mangle its `$`.)
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/app/browser/runtime-functions.json"
    "--shell-file=${CMAKE_SOURCE_DIR}/app/browser/shell.html"
    "--js-library=${CMAKE_SOURCE_DIR}/platform/backend/browser/density.js"
    "--preload-file=${CMAKE_BINARY_DIR}/content-start@/content"
    "--preload-file=${HOG_DEFAULT_FONT}@${HOG_DEFAULT_FONT}")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/browser/shell.html
    ${CMAKE_SOURCE_DIR}/platform/backend/browser/density.js ${HOG_CONTENT_SPLIT})
  add_dependencies(${name} hog-content-split)
  hog_target_settings(${name})
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND node ${CMAKE_SOURCE_DIR}/scripts/web/compress.mjs ${CMAKE_BINARY_DIR} ${name}.html ${name}.js ${name}.wasm
      ${name}.data ${HOG_PAGE_FILES}
    VERBATIM)
endfunction()
hog_web_page(hog)
hog_web_page(hog-test WITH_CONTROL)
add_custom_command(TARGET hog POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:hog> ${CMAKE_BINARY_DIR}/index.html
  COMMAND node ${CMAKE_SOURCE_DIR}/scripts/web/compress.mjs ${CMAKE_BINARY_DIR} index.html
  VERBATIM)
