#!/usr/bin/env bash
# The Wine prefix of the "wine" tests: made once per run, its server kept up between the
# programs (a start then takes about 0.25 s instead of 1 s) and stopped at the end, this
# prefix's server only.
#   scripts/wine-prefix.sh start|stop <dir>
set -euo pipefail
action="$1"
dir="$2"
export WINEPREFIX="$dir" WINEDEBUG=-all
case "$action" in
  start)
    # A server left over by an interrupted run.
    if [ -d "$dir" ]; then wineserver -k </dev/null >/dev/null 2>&1 || true; fi
    rm -rf "$dir"
    mkdir -p "$dir"
    # The server and the system processes it starts keep the standard streams they are
    # given for as long as they live: never the caller's (CTest would wait for them).
    wineserver -p </dev/null >/dev/null 2>&1
    wineboot --init </dev/null >/dev/null 2>&1
    ;;
  stop)
    if [ -d "$dir" ]; then wineserver -k </dev/null >/dev/null 2>&1 || true; fi
    rm -rf "$dir"
    ;;
  *)
    echo "usage: $0 start|stop <dir>" >&2
    exit 2
    ;;
esac
