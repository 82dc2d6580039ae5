# One warning set for every target of the project.
add_library(rotwatch_warnings INTERFACE)
target_compile_options(rotwatch_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
  -Wno-missing-field-initializers
  # clang has no "local only" shadow warning; its closest relative is quiet enough.
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  $<$<CXX_COMPILER_ID:Clang>:-Wshadow-uncaptured-local>
  # GCC 12's optimiser reports "literal" + std::string as an overlapping
  # memcpy (a known false positive of its -Wrestrict); it says nothing true
  # about our code, so it is off for that compiler only.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
