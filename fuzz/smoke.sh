#!/usr/bin/env bash
# A short seeded run of every fuzz target: first its committed seeds and saved crash inputs,
# then a few seconds of fuzzing from them. Fails on any crash, leak or failed check, and
# leaves the input that caused it under build-fuzz/smoke/<target>/. Without clang's
# libFuzzer it says so and succeeds.
#   QUORVEL_FUZZ_SECONDS  fuzzing time per target (default 3; 0 skips the whole run)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
seconds="${QUORVEL_FUZZ_SECONDS:-3}"
if [ "$seconds" = 0 ]; then
  echo "fuzz smoke run skipped: QUORVEL_FUZZ_SECONDS=0"
  exit 0
fi
targets=(number_text debug_form utf8 text_edit font_loader)

probe_dir="$(mktemp -d)"
trap 'rm -rf "$probe_dir"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
  >"$probe_dir/probe.cpp"
if ! command -v clang++ >/dev/null ||
  ! clang++ -fsanitize=fuzzer,address,undefined "$probe_dir/probe.cpp" -o "$probe_dir/probe" \
    2>/dev/null; then
  echo "fuzz smoke run skipped: no clang++ with libFuzzer (scripts/setup.sh installs it)"
  exit 0
fi

cmake -S "$root" -B "$build" -DQUORVEL_FUZZ=ON -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzzers -j "$(nproc)" >/dev/null

export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"

# run_target NAME: the seeds and saved crash inputs, then fuzzing from them; log in its folder.
run_target() {
  local target="$1"
  local work="$build/smoke/$target"
  rm -rf "$work"
  mkdir -p "$work/new"
  # New inputs go to the first folder, so the committed ones stay as they are.
  local inputs=("$work/new" "$root/fuzz/corpus/$target")
  [ -d "$root/fuzz/regressions/$target" ] && inputs+=("$root/fuzz/regressions/$target")
  if [ "$target" = font_loader ] && [ -f "$root/assets/fonts/NotoSans/NotoSans-Regular.ttf" ]; then
    mkdir -p "$work/font"
    ln -s "$root/assets/fonts/NotoSans/NotoSans-Regular.ttf" "$work/font/"
    inputs+=("$work/font")
  fi
  "$build/fuzz/fuzz_$target" -seed=1 -max_total_time="$seconds" -timeout=20 \
    -print_final_stats=1 -artifact_prefix="$work/" "${inputs[@]}" >"$work/log" 2>&1
}

# The targets run side by side: five processes for a few seconds.
pids=()
for target in "${targets[@]}"; do
  run_target "$target" &
  pids+=($!)
done
failed=()
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  log="$build/smoke/$target/log"
  if wait "${pids[$i]}"; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
    echo "fuzz $target: ${runs:-?} runs, ${rate:-?}/s, no crash"
  else
    tail -n 40 "$log"
    echo "fuzz $target: FAILED; the input is under $build/smoke/$target/ (log: $log)"
    failed+=("$target")
  fi
done

if ((${#failed[@]})); then
  echo "fuzz smoke run failed: ${failed[*]}"
  exit 1
fi
