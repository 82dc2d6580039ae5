#!/usr/bin/env bash
# Installs what is missing, makes a release build and starts Rotwatch.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DROTWATCH_TESTS=OFF -DROTWATCH_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target rotwatch

args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display found; running headless and writing screenshots to $build/screens" >&2
  mkdir -p "$build/screens"
  args=(--headless --frames 600 --screenshot-every 120 --screenshot "$build/screens/frame.png" "${args[@]}")
fi
exec "$build/app/rotwatch" "${args[@]}"
