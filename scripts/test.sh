#!/usr/bin/env bash
# Installs, builds and runs every test (the end-to-end ones start their own Xvfb): the Linux
# program in build/, and the Windows program, cross-built into build-windows/ by
# scripts/build-windows.sh while the Linux build runs, under Wine (the "wine" tests of
# build/). Then the unit, GUI and application layers again built with ASan and UBSan in
# build-asan/, and the fuzz smoke run. Arguments go to both ctest runs, e.g. -R <pattern>.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
windows_build="$root/build-windows"
mkdir -p "$windows_build"
bash "$root/scripts/build-windows.sh" "$windows_build" >"$windows_build/build.log" 2>&1 &
windows_pid=$!
bash "$root/scripts/build.sh" -DQUORVEL_WINDOWS_BUILD="$windows_build"
if ! wait "$windows_pid"; then
  cat "$windows_build/build.log" >&2
  echo "test.sh: the Windows build failed (its log: $windows_build/build.log)" >&2
  exit 1
fi
(cd "$root/build" && ctest --output-on-failure -j "$(nproc)" "$@")

# Any finding fails its test: ASan and LeakSanitizer exit non-zero and UBSan stops at the first
# one (no recovery). The suppressions name leaks of the system's libraries only. Exported before
# the build too, since the test discovery runs the binaries.
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_SANITIZE=ON \
  -DQUORVEL_E2E=OFF -DQUORVEL_BENCH=OFF >/dev/null
cmake --build "$root/build-asan" -j "$(nproc)"
(cd "$root/build-asan" && ctest --output-on-failure -j "$(nproc)" -L '^(unit|gui|app)$' "$@")

# A few seconds of each fuzz target, built with clang in build-fuzz/.
bash "$root/fuzz/smoke.sh"
