# Some twenty programs link the same layers. Debug information stays in a .dwo file beside
# each object instead of being copied into every program, lld links, and the names a
# debugger looks up become one index per program: links take a fraction of the time and
# memory, and the build folder a fraction of the disk.
if(NOT EMSCRIPTEN)
  add_compile_options($<$<CONFIG:Debug>:-gsplit-dwarf>)
  add_link_options(-fuse-ld=lld $<$<CONFIG:Debug>:LINKER:--gdb-index>)
endif()
