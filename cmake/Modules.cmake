# The modules and the edges between them are the table in docs/architecture.md, which the
# include check reads too: a module's target links the modules its row names, so the build
# and the check hold the same layers.
function(hog_read_modules)
  file(STRINGS ${PROJECT_SOURCE_DIR}/docs/architecture.md rows REGEX "^\\| `[a-z/]+` \\|")
  set(modules)
  foreach(row IN LISTS rows)
    string(REGEX MATCH "^\\| `([a-z/]+)` \\|([^|]*)\\|" matched "${row}")
    set(module ${CMAKE_MATCH_1})
    string(REGEX MATCHALL "`[a-z/]+`" below "${CMAKE_MATCH_2}")
    list(TRANSFORM below REPLACE "`" "")
    list(APPEND modules ${module})
    set(HOG_MODULE_BELOW_${module} ${below} PARENT_SCOPE)
  endforeach()
  set(HOG_MODULES ${modules} PARENT_SCOPE)
endfunction()

# platform/core is hog_platform_core; the backend, kit, game and app keep their short names.
function(hog_module_target out module)
  if(module STREQUAL "platform/backend")
    set(${out} hog_backend PARENT_SCOPE)
  else()
    string(REPLACE "/" "_" name "hog_${module}")
    set(${out} ${name} PARENT_SCOPE)
  endif()
endfunction()

# The targets of the modules below this one, as its row names them.
function(hog_modules_below out module)
  set(targets)
  foreach(below IN LISTS HOG_MODULE_BELOW_${module})
    hog_module_target(target ${below})
    list(APPEND targets ${target})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# What every target of ours gets; the one place for per-target build settings.
function(hog_target_settings target)
  hog_warnings(${target})
endfunction()

# One platform module: its folder's sources as an object library that links, for their
# headers, the modules below it. Its headers are public, its sources and internal/
# headers its own.
function(hog_platform_module module)
  hog_sources(files ${module})
  if(NOT module STREQUAL "platform/backend")
    list(FILTER files EXCLUDE REGEX "/platform/backend/")
  endif()
  hog_platform_filter(files)
  hog_module_target(target ${module})
  hog_modules_below(below ${module})
  if(NOT below)
    set(below hog_platform_common)
  endif()
  if(files)
    add_library(${target} OBJECT ${files})
    target_link_libraries(${target} PUBLIC ${below})
    hog_target_settings(${target})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${below})
  endif()
endfunction()
