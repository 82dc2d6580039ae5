# The generator: writes the folder and counts its runs.
file(WRITE "${OUT}/.marker" "generated\n")
file(WRITE "${OUT}/dat/table.txt" "id\n1\n")
file(APPEND "${RUNS}" "run\n")
