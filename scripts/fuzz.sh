#!/usr/bin/env bash
# Fuzzes the loaders: builds the fuzz targets with clang's libFuzzer (ASan and
# UBSan, stopping at the first report) into build-fuzz/ and runs every target
# for SECONDS (default 60) at once, seeded from content/ and from what earlier
# runs found. A crash, hang or leak is copied into fuzz/regressions/<target>/,
# which the normal test suite replays; commit it with the fix.
#   scripts/fuzz.sh [SECONDS]      (CITY_JOBS=N limits the build to N jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
./scripts/setup.sh --clang
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCITY_BUILD_FUZZ=ON -DCITY_BUILD_TESTS=OFF -DCITY_BUILD_BENCH=OFF -DCITY_BUILD_RENDER=OFF >/dev/null
targets=(scene template profile settings script animator)
cmake --build build-fuzz -j"${CITY_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

declare -A seeds=(
  [scene]=content/scenes [template]=content/templates [script]=content/scripts [animator]=content/animators
)

work=build-fuzz/work
for t in "${targets[@]}"; do
  mkdir -p "$work/$t/corpus" "$work/$t/seeds" "$work/$t/found" "fuzz/regressions/$t"
  rm -f "$work/$t/found/"*
  if [ -n "${seeds[$t]:-}" ]; then cp "${seeds[$t]}"/*.json "$work/$t/seeds/"; fi
done
cp content/settings.json "$work/settings/seeds/"
# Profiles: one as the game writes it, one empty, one refused.
printf '{"version":1,"ints":{"Coins":100,"HealthKit":2},"floats":{"MusicPrefs":0.5}}' >"$work/profile/seeds/written.json"
printf '{}' >"$work/profile/seeds/empty.json"
printf '{"version":1,"ints":{"Coins":"x"}' >"$work/profile/seeds/refused.json"

pids=()
for t in "${targets[@]}"; do
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$work/$t/found/" "$work/$t/corpus" "$work/$t/seeds" "fuzz/regressions/$t" \
    >"$work/$t/log.txt" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  wait "${pids[$i]}" || true
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$t/log.txt" | grep -o '[0-9]*$' || echo "?")
  found=("$work/$t/found/"*)
  if [ -e "${found[0]}" ]; then
    status=1
    for f in "${found[@]}"; do cp "$f" "fuzz/regressions/$t/"; done
    echo "fuzz $t: ${#found[@]} finding(s) copied to fuzz/regressions/$t/ (log: $work/$t/log.txt)"
  else
    echo "fuzz $t: $runs inputs, nothing found"
  fi
done
exit $status
