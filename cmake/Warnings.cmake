# Warnings are errors for our own code; third-party headers are included as system headers.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
