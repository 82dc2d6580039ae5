# A folder that a generator program writes whole, kept up to date by the
# build. The build's record of it is `MARKER`, a file inside the folder that
# the generator writes (and the build touches after each run): so the folder
# is made again not only when the generator changes but also when the folder
# has gone, e.g. after "rm -rf <folder>" and a plain build. A stamp kept
# elsewhere would outlive the folder and make the build believe it current.
#
#   rotwatch_generated_folder(<target> FOLDER <dir> MARKER <file in dir>
#                             COMMAND <command...> [DEPENDS <files or targets...>]
#                             [COMMENT <text>])
function(rotwatch_generated_folder target)
  cmake_parse_arguments(ARG "" "FOLDER;MARKER;COMMENT" "COMMAND;DEPENDS" ${ARGN})
  if(NOT ARG_FOLDER OR NOT ARG_MARKER OR NOT ARG_COMMAND)
    message(FATAL_ERROR "rotwatch_generated_folder needs FOLDER, MARKER and COMMAND")
  endif()
  set(marker "${ARG_FOLDER}/${ARG_MARKER}")
  add_custom_command(
    OUTPUT "${marker}"
    COMMAND ${ARG_COMMAND}
    COMMAND "${CMAKE_COMMAND}" -E touch "${marker}"
    DEPENDS ${ARG_DEPENDS}
    COMMENT "${ARG_COMMENT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${marker}")
endfunction()
