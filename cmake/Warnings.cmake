# Warnings are errors for our own code; third-party headers are included as system headers.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
# A routine's frame comes from its promise's operator new template, which GCC's static pairing check cannot
# match with the promise's sized delete (a false report in every routine); the sanitizer build checks the
# pairing of every allocation at run time instead.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-mismatched-new-delete)
endif()
