#!/usr/bin/env bash
# Installs what the program needs, builds it and starts it: scripts/run.sh [mode] [argument]
# The program alone, in build-run/: no tests, benchmarks or fuzz replays, and none of their
# tools (build/ is the test command's, configured with the tests). Prints nothing when nothing
# changed; what the build prints goes to standard error, standard output is the program's.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-run"
bash "$root/scripts/setup.sh" program
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_TESTS=OFF \
    >/dev/null
fi
# Ninja: an up-to-date check takes milliseconds where make's takes a second.
CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
  cmake --build "$build" --target quorvel |
  { grep --line-buffered -v -E '^ninja: no work to do\.$|^-- ' >&2 || true; }
cd "$root"
exec "$build/quorvel" "$@"
