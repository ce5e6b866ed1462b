#!/usr/bin/env bash
# Set-up, then an incremental parallel build in build/. Arguments go to CMake's configure
# step, e.g. -DQUORVEL_WINDOWS_BUILD=<dir>.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$root/build" -j "$(nproc)"
