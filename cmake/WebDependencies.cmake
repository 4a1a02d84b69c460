# The web build links the libraries that scripts/install-web-deps.sh built from Debian's
# source packages into the sysroot; header-only libraries come from there too.
set(HOG_WEB_SYSROOT ${CMAKE_SOURCE_DIR}/build/web-sysroot)
# SDL2_mixer is built as SDL2_mixer_vorbis, so a sysroot from before its Ogg decoder is rebuilt.
foreach(library SDL2 freetype SDL2_ttf SDL2_image SDL2_mixer_vorbis sqlite3)
  if(NOT EXISTS ${HOG_WEB_SYSROOT}/.built-${library})
    message(FATAL_ERROR "${library} for the web is missing from ${HOG_WEB_SYSROOT}: run scripts/install-web-deps.sh")
  endif()
endforeach()
list(APPEND CMAKE_FIND_ROOT_PATH ${HOG_WEB_SYSROOT})
list(APPEND CMAKE_PREFIX_PATH ${HOG_WEB_SYSROOT})

# Emscripten's own sysroot holds a package file for its SDL2 port, which would download.
find_package(SDL2 CONFIG REQUIRED PATHS ${HOG_WEB_SYSROOT}/lib/cmake/SDL2 NO_DEFAULT_PATH)
find_package(freetype CONFIG REQUIRED PATHS ${HOG_WEB_SYSROOT}/lib/cmake/freetype NO_DEFAULT_PATH)
find_package(SDL2_ttf CONFIG REQUIRED PATHS ${HOG_WEB_SYSROOT}/lib/cmake/SDL2_ttf NO_DEFAULT_PATH)
# SDL2_image decodes PNG with its built-in loader here, yet its package file still asks
# for libpng; nothing of libpng is linked.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED PATHS ${HOG_WEB_SYSROOT}/lib/cmake/SDL2_image NO_DEFAULT_PATH)
find_package(SDL2_mixer CONFIG REQUIRED PATHS ${HOG_WEB_SYSROOT}/lib/cmake/SDL2_mixer NO_DEFAULT_PATH)
foreach(name SDL2 SDL2_ttf SDL2_image SDL2_mixer)
  if(NOT TARGET ${name}::${name})
    add_library(${name}::${name} ALIAS ${name}::${name}-static)
  endif()
endforeach()

add_library(hog_web_headers INTERFACE)
target_include_directories(hog_web_headers SYSTEM INTERFACE ${HOG_WEB_SYSROOT}/include)
add_library(nlohmann_json::nlohmann_json ALIAS hog_web_headers)
add_library(hog_web_fmt INTERFACE)
target_link_libraries(hog_web_fmt INTERFACE hog_web_headers)
target_compile_definitions(hog_web_fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(fmt::fmt ALIAS hog_web_fmt)
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${HOG_WEB_SYSROOT}/lib/libsqlite3.a
  INTERFACE_INCLUDE_DIRECTORIES ${HOG_WEB_SYSROOT}/include)

# The page preloads the default font at the same path the desktop reads it from.
set(HOG_DEFAULT_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(NOT EXISTS ${HOG_DEFAULT_FONT})
  message(FATAL_ERROR "${HOG_DEFAULT_FONT} missing: install the Debian package fonts-dejavu-core")
endif()

# Exceptions are caught as on the desktop (a component's failing step is logged).
add_compile_options(-fexceptions)
# libc++ 13 of Emscripten 3.1.6 has coroutines only as the experimental ones.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions)
