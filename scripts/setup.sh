#!/usr/bin/env bash
# Installs what the build and the tests need and places the font; safe to run again, and
# silent when nothing is missing.
#   scripts/setup.sh           the program and every test (scripts/test.sh, scripts/build.sh)
#   scripts/setup.sh program   the program alone (scripts/run.sh): no test tools, no npm
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
scope="${1:-tests}"
case "$scope" in
  program | tests) ;;
  *) echo "usage: scripts/setup.sh [program]" >&2; exit 2 ;;
esac

# To build the program and run it: compiler, CMake and Ninja, the libraries, Mesa's GL
# driver, the font.
packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libfreetype-dev libharfbuzz-dev
  libx11-dev libgl-dev libgl1-mesa-dri fonts-noto-core)
if [ "$scope" = tests ]; then
  packages+=(xvfb xauth xdotool imagemagick libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev)  # libFuzzer, for the fuzz smoke run of scripts/test.sh
  command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
fi

. "$root/scripts/packages.sh"
mapfile -t missing < <(missing_packages "${packages[@]}")
if ((${#missing[@]})); then
  install_packages "${missing[@]}"
fi

font_src=/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
font_dst="$root/assets/fonts/NotoSans/NotoSans-Regular.ttf"
if ! cmp -s "$font_src" "$font_dst" 2>/dev/null; then
  mkdir -p "$(dirname "$font_dst")"
  cp "$font_src" "$font_dst"
fi

[ "$scope" = tests ] || exit 0

# --- Unicode 13.0.0 data for scripts/unicode/gen_unicode_tables.js (pinned by its lock file) ---
# Only the test of the committed tables reads it. Installed again only when node_modules does
# not hold what the lock file names.
unicode_dir="$root/scripts/unicode"
locked="$(grep '"integrity"' "$unicode_dir/package-lock.json" 2>/dev/null || true)"
installed="$(grep '"integrity"' "$unicode_dir/node_modules/.package-lock.json" 2>/dev/null || true)"
if [ -z "$installed" ] || [ "$locked" != "$installed" ]; then
  npm ci --prefix "$unicode_dir" --ignore-scripts --no-audit --no-fund
fi
