#!/usr/bin/env bash
# The Wine prefix of the "wine" tests: made once per run and stopped at its end (this
# prefix's server only). Its server stays up between the programs, so a start takes about
# 0.25 s instead of 1 s. Wine's desktop process (explorer.exe) lives as long as a window
# does: `keeper`, a Windows program with a window, holds it on an Xvfb of the prefix's own
# for the whole run, so that it is never started again under a test, on the test's display,
# and never dies with that display.
#   scripts/wine-prefix.sh start <dir> <keeper.exe>
#   scripts/wine-prefix.sh stop <dir>
set -euo pipefail
action="$1"
dir="$2"
export WINEPREFIX="$dir" WINEDEBUG=-all

stop() {
  if [ -d "$dir" ]; then
    wineserver -k </dev/null >/dev/null 2>&1 || true
    if [ -s "$dir/.xvfb-pid" ]; then kill "$(cat "$dir/.xvfb-pid")" 2>/dev/null || true; fi
  fi
  rm -rf "$dir"
}

case "$action" in
  start)
    stop  # what an interrupted run left
    mkdir -p "$dir"
    # Every process started here keeps the standard streams it is given for as long as it
    # lives: never the caller's, which CTest would wait for.
    Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$dir/.display" </dev/null \
      >/dev/null 2>&1 &
    echo $! >"$dir/.xvfb-pid"
    for _ in $(seq 200); do
      [ -s "$dir/.display" ] && break
      sleep 0.1
    done
    [ -s "$dir/.display" ] || { echo "wine-prefix.sh: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(cat "$dir/.display")"
    wineserver -p </dev/null >/dev/null 2>&1
    wineboot --init </dev/null >/dev/null 2>&1
    wine "$3" </dev/null >/dev/null 2>&1 &
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: $0 start <dir> <keeper.exe> | stop <dir>" >&2
    exit 2
    ;;
esac
