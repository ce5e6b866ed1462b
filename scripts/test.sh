#!/usr/bin/env bash
# Installs, builds and runs every test (the end-to-end ones start their own Xvfb).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure -j "$(nproc)" "$@"
# A few seconds of each fuzz target, built with clang in build-fuzz/.
bash "$root/fuzz/smoke.sh"
