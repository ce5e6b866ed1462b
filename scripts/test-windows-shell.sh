#!/usr/bin/env bash
# The Win32 shell under Wine. Cross-builds the shell, the toolkit and the shell's probe with
# mingw-w64 into build-windows/, builds the Linux-side driver into build-wine/ and runs it:
# an Xvfb and a Wine prefix of its own, both gone afterwards.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
prefix="$(bash "$root/scripts/build-windows.sh")"

cmake -S "$root" -B "$root/build-windows" -G Ninja --toolchain "$root/cmake/mingw-w64-x86_64.cmake" \
  -DQUORVEL_MINGW_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build-windows" -j 8

cmake -S "$root" -B "$root/build-wine" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEL_WIN32_SHELL_PROBE="$root/build-windows/win32_shell_probe.exe" >/dev/null
cmake --build "$root/build-wine" -j 8 --target win32_shell_test
ctest --test-dir "$root/build-wine" -R '^win32_shell_test$' --output-on-failure "$@"
