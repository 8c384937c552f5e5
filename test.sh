#!/usr/bin/env bash
# Installs what is missing, checks the layout of the C++ files, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-test/, runs every test through CTest, then the unit tests,
# scenarios and a soak built with clang's float-to-integer check, then the fuzz targets; exits
# non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORV_SANITIZE=ON -DQORV_WERROR=ON -DQORV_TESTS=ON \
      -DQORV_BENCH=ON >/dev/null
cmake --build build-test -j"$(nproc)"
# LeakSanitizer ignores only the known leaks of system libraries listed in tests/lsan.supp; they
# are matched by whole stacks, hence the slow unwinder.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:fast_unwind_on_malloc=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
scripts/check-format.sh || status=$?
ctest --test-dir build-test -j"$(nproc)" --output-on-failure --timeout 600 || status=$?
# g++'s UBSan has no check for a float converted to an integer that cannot hold it, and the game
# converts many; clang's has. The unit tests, the scenarios and a shorter soak again, built with
# clang and that check alone (no other sanitizer) in build-clang/.
cmake -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORV_TESTS=ON \
      -DQORV_BENCH=OFF "-DCMAKE_CXX_FLAGS=-fsanitize=float-cast-overflow -fno-sanitize-recover=all" >/dev/null
if cmake --build build-clang -j"$(nproc)" >build-clang/build.log 2>&1; then
  ctest --test-dir build-clang -j"$(nproc)" -L 'unit|scenario' --output-on-failure || status=$?
  SDL_VIDEODRIVER=dummy build-clang/tests/robust/qorv-soak --games 50 || status=$?
else
  tail -40 build-clang/build.log
  status=1
fi
# Then every fuzz target for FUZZ_SECONDS (default 60) each, built with clang in build-fuzz/; they
# run even when a test above failed, so one run tells everything.
fuzz/run.sh || status=$?
exit "$status"
