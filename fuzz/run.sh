#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each for FUZZ_SECONDS (default 60)
# from a scratch copy of its seed corpus in fuzz/corpus/; prints the executions each reached.
# A crash, a sanitizer report, a leak or a broken round trip fails the run (the input that did
# it is kept in build-fuzz/artifacts/).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
targets=(fuzz_ini fuzz_credits fuzz_about fuzz_script)

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORV_FUZZ=ON \
      -DQORV_TESTS=OFF -DQORV_BENCH=OFF -DQORV_WERROR=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}" >/dev/null

# The targets write their files under TMPDIR; a memory file system spares the disk the writer's
# fsync calls.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export SDL_VIDEODRIVER=dummy
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build-fuzz/artifacts build-fuzz/logs

# Runs one target; its exit status is kept in the log's folder for the summary.
fuzz_one() {
  local target=$1 corpus status=0
  corpus=$(mktemp -d)
  cp fuzz/corpus/"$target"/* "$corpus"/
  # Only the about box reaches fontconfig, whose one known leak is matched by whole stacks.
  local asan=""
  [ "$target" = fuzz_about ] && asan=fast_unwind_on_malloc=0
  ASAN_OPTIONS=$asan build-fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=20 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/"$target"- "$corpus" \
    >build-fuzz/logs/"$target".log 2>&1 || status=$?
  rm -rf "$corpus"
  echo "$status" >build-fuzz/logs/"$target".status
}

# One target per core at a time.
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  fuzz_one "$target" &
done
wait

failed=0
for target in "${targets[@]}"; do
  log=build-fuzz/logs/$target.log
  status=$(cat build-fuzz/logs/"$target".status)
  execs=$(awk '/stat::number_of_executed_units:/ {print $2}' "$log")
  if [ "$status" -ne 0 ]; then
    failed=1
    echo "$target: FAILED after ${execs:-?} executions (exit $status); log $log"
    grep -E "ERROR|round trip|about box|script parser|credits|SUMMARY|Test unit written" "$log" | head -20 || true
  else
    echo "$target: ${execs:-?} executions in ${seconds} s, no findings"
  fi
done
exit "$failed"
