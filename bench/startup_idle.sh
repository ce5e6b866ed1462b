#!/usr/bin/env bash
# Start-up time, resident memory and idle CPU of the calculator against two floors, in one
# run under one Xvfb, the programs' runs interleaved: a bare SDL2 window with a 4-sample
# context, cleared and presented once (quorvel_floor), and the same window compiling one
# shader program and drawing one textured quad before it presents (quorvel_floor_gl).
# Prints the numbers and the ratios; judges nothing.
#   bench/startup_idle.sh [build-dir] [runs]
# How each number is taken: see bench/startup_probe.cpp.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-21}"

cmake --build "$build" --target quorvel startup_probe quorvel_floor quorvel_floor_gl >/dev/null

# The calculator finds its assets from the working directory.
cd "$root"
"$build/bench/startup_probe" "$runs" Quorvel_GUI "$build/quorvel" \
  quorvel_floor "$build/bench/quorvel_floor" \
  quorvel_floor_gl "$build/bench/quorvel_floor_gl"
