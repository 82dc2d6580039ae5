# Builds the stand-in project, deletes its generated folder, builds again:
# the folder must be back, and a build with nothing changed must not run the
# generator. Run by ctest with ROTWATCH_SOURCE, WORK, GENERATOR and
# MAKE_PROGRAM set.
file(REMOVE_RECURSE "${WORK}")
set(project "${ROTWATCH_SOURCE}/tests/cmake/generated_folder_project")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed:\n${out}")
  endif()
endfunction()

function(expect_runs count)
  file(STRINGS "${WORK}/runs.txt" runs)
  list(LENGTH runs actual)
  if(NOT actual EQUAL count)
    message(FATAL_ERROR "the generator ran ${actual} times, expected ${count}")
  endif()
  if(NOT EXISTS "${WORK}/pack/dat/table.txt")
    message(FATAL_ERROR "the generated folder is missing after the build")
  endif()
endfunction()

set(make_program)
if(MAKE_PROGRAM)
  set(make_program "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}")
endif()
run("${CMAKE_COMMAND}" -S "${project}" -B "${WORK}" -G "${GENERATOR}" ${make_program}
    "-DROTWATCH_SOURCE=${ROTWATCH_SOURCE}")
run("${CMAKE_COMMAND}" --build "${WORK}")
expect_runs(1)
run("${CMAKE_COMMAND}" --build "${WORK}")
expect_runs(1)
file(REMOVE_RECURSE "${WORK}/pack")
run("${CMAKE_COMMAND}" --build "${WORK}")
expect_runs(2)
file(REMOVE_RECURSE "${WORK}")
