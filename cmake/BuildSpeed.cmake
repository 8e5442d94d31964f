# Build speed: CI builds everything from a clean clone on two cores, where compiling and linking are most of
# the time.
if(NOT EMSCRIPTEN)
  # lld links the test programs several times faster than the system linker; used when the machine has it.
  find_program(MILL_LLD NAMES ld.lld)
  if(MILL_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
