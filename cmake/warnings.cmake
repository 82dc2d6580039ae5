# One warning set for every target of the project.
add_library(rotwatch_warnings INTERFACE)
target_compile_options(rotwatch_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual
  -Wno-missing-field-initializers)
