#!/usr/bin/env bash
# Every translation unit of a build also compiles under clang 14 without a
# warning (Debian 12's other compiler, the one the sanitizer and fuzzing
# builds use): each command of the build's compile_commands.json is run
# again by clang++-14 with -fsyntax-only -Werror, gcc-only warning flags
# left aside.
#   clang_syntax.sh BUILD_DIR [JOBS]
set -euo pipefail
build=$1
jobs=${2:-$(nproc)}
db=$build/compile_commands.json
command -v clang++-14 >/dev/null || { echo "clang++-14 is missing: scripts/setup.sh installs it"; exit 1; }
[ -f "$db" ] || { echo "$db is missing: configure the build first"; exit 1; }
commands=$(mktemp)
trap 'rm -f "$commands"' EXIT
# One command a line with its JSON escapes undone; the compiler swapped, the object file dropped.
sed -n 's/^ *"command": "\(.*\)",\{0,1\}$/\1/p' "$db" | sed 's/\\\(.\)/\1/g' |
  sed -E 's#^[^ ]+ #clang++-14 -fsyntax-only -Werror -Wno-unknown-warning-option #; s# -o [^ ]+##' >"$commands"
count=$(wc -l <"$commands")
[ "$count" -gt 0 ] || { echo "no compile commands in $db"; exit 1; }
if xargs -P "$jobs" -d '\n' -n 1 sh -c 'eval "$0"' <"$commands"; then
  echo "clang 14 compiles all $count sources"
else
  echo "clang 14 refuses some of the $count sources (above)"
  exit 1
fi
