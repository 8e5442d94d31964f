# Build speed: CI builds everything from a clean clone on two cores, where compiling and linking are most of
# the time.
if(NOT EMSCRIPTEN)
  # lld links the test programs several times faster than the system linker; used when the machine has it.
  find_program(MILL_LLD NAMES ld.lld)
  if(MILL_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Unity builds compile a target's files in batches, so the headers they share are parsed once per batch
# instead of once per file. CI builds every file once from a clean clone and turns it on (it sets CI);
# developers keep one object per file, so that changing a file recompiles that file alone. Two files of one
# target may then not define the same name in their anonymous namespaces. Reproduce CI's build with
# -DMILL_UNITY_BUILD=ON.
if(DEFINED ENV{CI})
  set(mill_unity_default ON)
else()
  set(mill_unity_default OFF)
endif()
option(MILL_UNITY_BUILD "Compile each target's sources in batches (CI's clean builds)" ${mill_unity_default})
if(MILL_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  if(NOT DEFINED CMAKE_UNITY_BUILD_BATCH_SIZE)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
  endif()
  # In a batch every file is an included one, where GCC warns of any type that uses an anonymous namespace
  # (a warning meant for headers).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()
