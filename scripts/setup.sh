#!/usr/bin/env bash
# Installs what the build and the tests need and places the font; safe to run again.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(build-essential cmake pkg-config libsdl2-dev libfreetype-dev libharfbuzz-dev
  fonts-noto-core xvfb xauth xdotool imagemagick libx11-dev libgl-dev libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev)  # libFuzzer, for the fuzz smoke run of scripts/test.sh
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)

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

# --- Unicode 13.0.0 data for scripts/unicode/gen_unicode_tables.js (pinned by its lock file) ---
# Installed again only when node_modules does not hold what the lock file names.
unicode_dir="$root/scripts/unicode"
locked="$(grep '"integrity"' "$unicode_dir/package-lock.json" 2>/dev/null || true)"
installed="$(grep '"integrity"' "$unicode_dir/node_modules/.package-lock.json" 2>/dev/null || true)"
if [ -z "$installed" ] || [ "$locked" != "$installed" ]; then
  npm ci --prefix "$unicode_dir" --ignore-scripts --no-audit --no-fund
fi
