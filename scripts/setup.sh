#!/usr/bin/env bash
# Installs the Debian packages Rotwatch needs to build, test and play.
# Idempotent: asks apt only for what is missing, and updates the package
# lists only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libzip-dev zipcmp zlib1g-dev
  libssl-dev libcurl4-openssl-dev
  libcpp-httplib-dev libsqlite3-dev libpq-dev postgresql
  nlohmann-json3-dev libpugixml-dev libcairo2-dev libmp3lame-dev
  libespeak-ng-dev libebur128-dev libmpg123-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-nanum-extra
  xvfb
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
