# The game as a web page: hog.html with hog.js, hog.wasm and hog.data (the content).
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
hog_sources(HOG_WEB_MAIN app/browser)
add_executable(hog ${HOG_WEB_MAIN})
set_target_properties(hog PROPERTIES SUFFIX ".html")
# Registration lines sit beside their types, so every layer is linked whole.
target_link_libraries(hog PRIVATE
  "$<LINK_LIBRARY:WHOLE_ARCHIVE,hog_app,hog_game,hog_kit,hog_backend,hog_platform>")
target_link_options(hog PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  "--shell-file=${CMAKE_SOURCE_DIR}/app/browser/shell.html"
  "--preload-file=${CMAKE_SOURCE_DIR}/content@/content"
  "--preload-file=${HOG_DEFAULT_FONT}@${HOG_DEFAULT_FONT}")
set_property(TARGET hog APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/browser/shell.html)
hog_warnings(hog)
