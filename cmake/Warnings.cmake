function(hog_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wno-missing-field-initializers)
  # A unity build includes each source into a generated one, so gcc takes every source
  # for a header and warns about each struct that holds a type local to its own file.
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(HOG_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Everything is built for coverage-guided fuzzing and checked as it runs; the sanitized
# tests share the tree, so the layers are compiled once for both. clang 14's function
# sanitizer trips over calls through shared libraries' type information.
if(HOG_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1)
  add_link_options(-fsanitize=address,undefined)
# The fuzzing flags hold the sanitizers already: given twice, clang 14 cannot assemble some
# files ("Cannot represent a difference across sections").
elseif(HOG_SANITIZERS)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
