#!/usr/bin/env bash
# Runs the windowed game under a virtual X display with software OpenGL for a
# few seconds, then checks its screenshot. Exit 77 (skipped) without Xvfb.
#   run_windowed_check.sh CITY CHECKER OUT_DIR CONTENT_DIR SCENE SECONDS [HUD_COLOUR...]
# HUD_COLOUR: top:R,G,B or bottom:R,G,B, a colour only the HUD draws there.
# CITY_WINDOWED_SCRIPT, when set, is a script the run plays (e.g. opening a panel).
set -u
city=$1 checker=$2 out=$3 content=$4 scene=$5 seconds=$6
shift 6
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed (package xvfb); skipping the windowed check"
  exit 77
fi
mkdir -p "$out"
shot="$out/windowed-$scene${CITY_WINDOWED_SCRIPT:+-$(basename "$CITY_WINDOWED_SCRIPT" .json)}.png"
rm -f "$shot"
# The dummy audio driver pulls sound like a real one, so the mixing path runs too.
SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" \
  "$city" --content "$content" --scene "$scene" --seconds "$seconds" --width 1280 --height 720 \
  --screenshot "$shot" ${CITY_WINDOWED_SCRIPT:+--script "$CITY_WINDOWED_SCRIPT"}
code=$?
if [ $code -ne 0 ]; then
  echo "the windowed game exited with $code"
  exit 1
fi
exec "$checker" "$shot" 1280 720 5 "$@"
