#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once with warnings as
# errors (and builds and checks the Debian package from that build), once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then gives each fuzzer a few seconds over its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen

passed=0
skipped=0
# Runs one build's tests and adds them to the totals of the closing line.
run_tests() {
  local dir=$1
  shift
  env "$@" ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" | tee "$dir/ctest.log"
  local total skip
  total=$(grep -oE 'out of [0-9]+' "$dir/ctest.log" | tail -n 1 | grep -oE '[0-9]+')
  skip=$(grep -c '(Skipped)' "$dir/ctest.log" || true)
  passed=$((passed + total - skip))
  skipped=$((skipped + skip))
}

echo "== build with warnings as errors"
scripts/build.sh build-ci -DKESTRIN_WERROR=ON
run_tests build-ci

echo "== the Debian package"
scripts/package-check.sh build-ci

echo "== build under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/build.sh build-asan -DKESTRIN_WERROR=ON -DKESTRIN_SANITIZE=ON -DKESTRIN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
# Qt's own libraries are not built with the sanitizer; leaks inside them are not ours.
run_tests build-asan ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1

if ls fuzz/fuzz_*.cpp >/dev/null 2>&1; then
  echo "== fuzzers over their kept corpora, a few seconds each"
  FUZZ_MERGE=0 scripts/fuzz.sh 5
fi

echo "tests: $passed passed, 0 failed, $skipped skipped"
