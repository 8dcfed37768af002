#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test.
#   scripts/test.sh              the normal build (build/), gcc
#   scripts/test.sh --sanitize   clang with AddressSanitizer and UndefinedBehaviorSanitizer
#                                (build-sanitize/, warnings as errors): any report fails its test
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
  ./scripts/setup.sh --clang
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCITY_SANITIZE=ON -DCITY_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS=-Werror >/dev/null
  cmake --build build-sanitize -j"${CITY_JOBS:-$(nproc)}"
  # Leaks inside the system's graphics and D-Bus libraries (the windowed
  # checks under Xvfb) are theirs: scripts/sanitizers/lsan.supp names them.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions=$PWD/scripts/sanitizers/lsan.supp:print_suppressions=0
  ctest --test-dir build-sanitize --output-on-failure -j"${CITY_JOBS:-$(nproc)}" --timeout 600
  exit 0
fi
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
