#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60).
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# Corpora live in build/fuzz/corpus/<target>, findings in build/fuzz/artifacts/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

seconds="${1:-60}"
shift || true
build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DROTWATCH_FUZZ=ON -DROTWATCH_SANITIZE=ON -DROTWATCH_TESTS=OFF -DROTWATCH_BENCH=OFF \
      -DCMAKE_CXX_FLAGS="-O1" >/dev/null
cmake --build "$build" -j "${ROTWATCH_JOBS:-$(nproc)}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(find "$build/fuzz" -maxdepth 1 -type f -executable -printf '%f\n' | sort)
fi
# Seeds: real files of the generated pack, so text-format readers start from
# well-formed input instead of random bytes.
seed_pattern() {
  case "$1" in
    sheet_plist_fuzz|particle_plist_fuzz) echo '*.plist' ;;
    bmfont_fuzz) echo '*.fnt' ;;
    layout_json_fuzz) echo '*.json' ;;
    *) echo '' ;;
  esac
}

mkdir -p "$build/artifacts"
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/seeds/$t"
  pattern="$(seed_pattern "$t")"
  if [ -n "$pattern" ] && [ -d "$build/assets" ]; then
    find "$build/assets" -name "$pattern" -size -64k -print0 | head -z -n 40 |
      xargs -0 -r cp -t "$build/seeds/$t"
  fi
  echo "== $t ($seconds s)"
  "$build/fuzz/$t" -max_total_time="$seconds" -artifact_prefix="$build/artifacts/$t-" \
                   "$build/corpus/$t" "$build/seeds/$t"
done
