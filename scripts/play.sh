#!/usr/bin/env bash
# Installs what is missing, makes a release build with its content pack and
# starts Rotwatch in a window. Without a display it says so and runs headless
# instead, writing screenshots to build/screenshots/. Arguments are passed on
# to the game (see: build/release/app/rotwatch --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

build="$root/build/release"
jobs="$(nproc)"
[ "$jobs" -gt 3 ] && jobs=3
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DROTWATCH_TESTS=OFF -DROTWATCH_BENCH=OFF >/dev/null
# The game and the pack it plays by default (build/release/assets).
cmake --build "$build" -j "$jobs" --target rotwatch content_pack

args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shots="$root/build/screenshots"
  echo "play: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set);" \
       "running headless and writing screenshots to $shots" >&2
  mkdir -p "$shots"
  args=(--headless --frames 600 --screenshot-every 120 --screenshot "$shots/frame.png" "${args[@]}")
fi
exec "$build/app/rotwatch" "${args[@]}"
