# Warnings are errors for our own code; third-party headers are included as system headers.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
# A routine's frame comes from its promise's operator new template, which GCC's static pairing check cannot
# match with the promise's sized delete (a false report in every routine); the sanitizer build checks the
# pairing of every allocation at run time instead.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-mismatched-new-delete)
  # GCC 12's optimiser reports out-of-bounds copies inside the standard library's own short strings
  # (std::string built from a literal, appended to or copied) in optimised builds; they are false reports,
  # so those builds leave the checks out while the debug and sanitizer builds keep every bounds report an
  # error.
  if(CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12 AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 14)
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-Wno-array-bounds> $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>
                        $<$<NOT:$<CONFIG:Debug>>:-Wno-stringop-overflow> $<$<NOT:$<CONFIG:Debug>>:-Wno-stringop-overread>)
  endif()
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # typeid(*ptr) is meant to look at the object's dynamic type; hiding a base's overloads is intended.
  add_compile_options(-Wno-potentially-evaluated-expression -Wno-overloaded-virtual)
endif()
