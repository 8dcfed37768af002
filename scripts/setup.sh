#!/usr/bin/env bash
# Installs the Debian packages the build, tests and windowed game need (with --clang,
# also the runtimes the sanitizer and fuzzing builds need). Nothing else.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  libglm-dev nlohmann-json3-dev
  libbullet-dev librecast-dev
  libsdl2-dev libimgui-dev libgl-dev libglew-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri
  zlib1g-dev fonts-dejavu-core
  clang-14
)
# The test suite checks that clang 14 compiles every source too; the sanitizer
# and fuzzing builds (scripts/test.sh --sanitize, scripts/fuzz.sh) also need
# its sanitizer and libFuzzer runtimes.
if [ "${1:-}" = "--clang" ]; then
  packages+=(libclang-rt-14-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
