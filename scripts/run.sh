#!/usr/bin/env bash
# Installs, builds and starts the calculator: scripts/run.sh [mode] [argument]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
cd "$root"
exec "$root/build/quorvel" "$@"
