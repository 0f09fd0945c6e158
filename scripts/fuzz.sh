#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) and runs each
# for SECONDS (default 60) on a working copy of its seed corpus (tests/fuzz/corpus/<target>).
# Prints each target's executions and any crash; exits non-zero when a target crashed.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# PEEKABOO_FUZZ_JOBS runs that many targets at once (default 1). Crash inputs are kept in
# build/fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
all=(level_file level_index skins_file settings remote_values profile automation_line preference_store)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
jobs="${PEEKABOO_FUZZ_JOBS:-1}"

build=build/fuzz
# The "function" check is left out: clang 14 cannot build it together with coroutines.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined"
flags="$flags -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DPEEKABOO_FUZZ=ON -DPEEKABOO_TESTS=OFF -DPEEKABOO_BENCH=OFF >/dev/null
if ! cmake --build "$build" -j "${PEEKABOO_BUILD_JOBS:-8}" --target $(printf 'fuzz_%s ' "${targets[@]}") \
    >"$build/build.log" 2>&1; then
  grep -m 20 -E "error" "$build/build.log" || tail -20 "$build/build.log"
  echo "fuzz: the build failed (log: $build/build.log)"
  exit 1
fi

# The store target writes a file a run: a memory-backed folder keeps it from waiting on the disk.
[ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && export TMPDIR=/dev/shm
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

run_one() {
  local target="$1"
  local work="$build/corpus/$target" artifacts="$build/artifacts/$target" log="$build/logs/$target.log"
  mkdir -p "$work" "$artifacts" "$(dirname "$log")"
  cp -n tests/fuzz/corpus/"$target"/* "$work"/ 2>/dev/null || true
  local status=0
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 \
    -max_len=65536 -artifact_prefix="$artifacts/" "$work" >"$log" 2>&1 || status=$?
  # The closing "Done N runs" line, or the last status line "#N ..." of a run that stopped early.
  local runs
  runs=$(grep -oE 'Done [0-9]+ runs' "$log" | grep -oE '[0-9]+' | tail -1 || true)
  [ -z "$runs" ] && runs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#' || true)
  if [ "$status" -ne 0 ]; then
    echo "$target: ${runs:-0} executions, CRASHED (exit $status); input in $artifacts, log $log"
    grep -m 5 -E 'ERROR|runtime error|SUMMARY' "$log" | sed 's/^/    /' || true
    return 1
  fi
  echo "$target: ${runs:-0} executions in ${seconds}s, no crash"
}

failed=0
pids=()
names=()
for target in "${targets[@]}"; do
  run_one "$target" > "$build/logs.$target.summary" 2>&1 &
  pids+=($!)
  names+=("$target")
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || failed=1
  cat "$build/logs.${names[$i]}.summary"
done
exit $failed
