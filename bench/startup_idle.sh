#!/usr/bin/env bash
# Start-up time, resident memory and idle CPU of the calculator against a floor (a bare
# SDL2 window with a 4-sample context, cleared and presented once), each under an Xvfb
# of its own. Prints the numbers; judges nothing.
#   bench/startup_idle.sh [build-dir] [runs]
# How each number is taken: see bench/startup_probe.cpp.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-5}"

cmake --build "$build" --target startup_probe quorvel_floor >/dev/null
probe="$build/bench/startup_probe"

# The calculator finds its assets from the working directory.
cd "$root"
if [ -x "$build/quorvel" ]; then
  "$probe" Quorvel_GUI "$runs" "$build/quorvel"
else
  echo "$build/quorvel: not built yet, skipped"
fi
"$probe" quorvel_floor "$runs" "$build/bench/quorvel_floor"
