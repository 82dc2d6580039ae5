#!/usr/bin/env bash
# Installs what is missing, checks the layering, builds with AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer, runs every test case on its own
# (ctest) and then each test program once whole in a shuffled order.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/check_layers.sh"

build="${ROTWATCH_TEST_BUILD:-$root/build/asan}"
jobs="${ROTWATCH_JOBS:-$(nproc)}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DROTWATCH_SANITIZE=ON \
      -DCMAKE_CXX_FLAGS="-O1" >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600
"$root/scripts/run_whole.sh" "$build"
