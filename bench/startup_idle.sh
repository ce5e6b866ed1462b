#!/usr/bin/env bash
# Start-up time, resident memory and idle CPU of the calculator against its floors, in one
# run under one Xvfb, the programs' runs interleaved. The Linux program against a bare SDL2
# window with a 4-sample context, cleared and presented once (quorvel_floor), and the same
# window compiling one shader program and drawing one textured quad before it presents
# (quorvel_floor_gl). When a Windows build is there, quorvel.exe under Wine too, against a
# bare Win32 window with the shell's WGL choice, cleared and presented once
# (quorvel_floor_wgl.exe), on a Wine prefix made for the run. Prints the numbers and the
# ratios; judges nothing.
#   bench/startup_idle.sh [build-dir] [runs] [windows-build-dir]
# How each number is taken: see bench/startup_probe.cpp.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-21}"
windows="${3:-$root/build-windows}"

cmake --build "$build" --target quorvel startup_probe quorvel_floor quorvel_floor_gl >/dev/null

windows_group=()
if [ -f "$windows/quorvel.exe" ] && [ -f "$windows/bench/quorvel_floor_wgl.exe" ]; then
  windows="$(cd "$windows" && pwd)"
  prefix="$(mktemp -d "${TMPDIR:-/tmp}/quorvel-bench.XXXXXX")"
  trap '"$root/scripts/wine-prefix.sh" stop "$prefix/wine"; rmdir "$prefix"' EXIT
  # The prefix's own window keeps Wine's desktop process up, as Windows' is always up.
  "$root/scripts/wine-prefix.sh" start "$prefix/wine" "$windows/bench/quorvel_floor_wgl.exe"
  export WINEPREFIX="$prefix/wine" WINEDEBUG=-all
  windows_group=(-- Quorvel_GUI "$windows/quorvel.exe"
    quorvel_floor_wgl "$windows/bench/quorvel_floor_wgl.exe")
fi

# The calculator finds its assets from the working directory.
cd "$root"
"$build/bench/startup_probe" "$runs" Quorvel_GUI "$build/quorvel" \
  quorvel_floor "$build/bench/quorvel_floor" \
  quorvel_floor_gl "$build/bench/quorvel_floor_gl" "${windows_group[@]}"
