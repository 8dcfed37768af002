#!/usr/bin/env bash
# Runs the windowed frame-rate benchmark under a virtual 1280 x 720 X display
# with Mesa's software OpenGL, as CI machines have it.
#   run_windowed_bench.sh BUILD_DIR [benchmark flags...]
set -eu
build=$1
shift
exec env SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" \
  "$build/tests/windowed/bench_windowed_fps" "$@"
