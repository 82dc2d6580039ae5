# Turns a setting into a C++ string literal made only of escaped bytes
# ("\x72\x77..."), so a value may hold any byte a CMake string can carry
# (every byte but zero): quotes, backslashes, control characters or UTF-8
# reach the program exactly, and nothing in the value can end the literal
# early or change the generated header around it.
function(rotwatch_c_string_literal value out_var)
  string(HEX "${value}" hex)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  set(${out_var} "\"${escaped}\"" PARENT_SCOPE)
endfunction()
