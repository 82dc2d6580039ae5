#!/usr/bin/env bash
# Runs every test program of a build tree once whole, in one process and in a
# shuffled order, so a case that depends on what ran before it fails here even
# though it passes alone under ctest. The order is fixed by the seed, so a red
# run can be repeated: ROTWATCH_SHUFFLE_SEED picks another.
set -euo pipefail
build="${1:?usage: run_whole.sh BUILD_DIR}"
seed="${ROTWATCH_SHUFFLE_SEED:-1}"

mapfile -t programs < <(find "$build" -name '*_tests' -type f -perm -u+x | sort)
if [ ${#programs[@]} -eq 0 ]; then
  echo "run_whole: no test programs under $build" >&2
  exit 1
fi
status=0
for program in "${programs[@]}"; do
  if ! "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$program.whole.log" 2>&1; then
    echo "run_whole: $program failed whole (seed $seed):" >&2
    grep -E '^\[  FAILED  \]|Sanitizer' "$program.whole.log" >&2 || tail -20 "$program.whole.log" >&2
    status=1
  else
    echo "run_whole: $(basename "$program") passed whole (seed $seed)"
  fi
done
exit "$status"
