#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [SECONDS] [TARGET…]
# Builds the fuzzers (clang, into build-fuzz) and runs them side by side for SECONDS each
# (default 600): every fuzz/fuzz_*.cpp, or the targets named. Each starts from its corpus,
# fuzz/corpus/<target>/, with fuzz/<target>.dict where its format has one; what a run finds that
# reaches new code is merged back into the corpus folder. On a finding every run stops and the
# reproducer's path is given. FUZZ_MERGE=0 leaves the corpus folders as they are (CI). The
# fuzzers run at the lowest priority, so that they take only what builds leave of the machine.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
build=build-fuzz
findings=$build/findings
# Leaks in the libraries the Qt fuzzers load, which no caller can free, are not findings.
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}

CC=clang CXX=clang++ scripts/build.sh "$build" -DKESTRIN_FUZZ=ON -DKESTRIN_TESTS=OFF -DKESTRIN_BENCH=OFF

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

work=$(mktemp -d)
declare -A running=()  # fuzzer process id -> target
stop_all() {
  for pid in "${!running[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap 'stop_all; rm -rf "$work"' EXIT

# Starts one fuzzer in the background; new inputs go to its own folder, findings to findings/.
start() {
  local target=$1 corpus=fuzz/corpus/$1
  [ -x "$build/fuzz/$target" ] || { echo "no fuzzer $target in $build/fuzz" >&2; exit 2; }
  mkdir -p "$work/$target" "$findings/$target"
  local args=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
              -artifact_prefix="$findings/$target/")
  [ -f "fuzz/$target.dict" ] && args+=(-dict="fuzz/$target.dict")
  local dirs=("$work/$target")
  [ -d "$corpus" ] && dirs+=("$corpus")
  nice -n 19 "$build/fuzz/$target" "${args[@]}" "${dirs[@]}" >"$work/$target.log" 2>&1 &
  running[$!]=$target
}

# What a finished run did: executions, edges and features covered.
summary() {
  local log=$work/$1.log
  local runs cov
  runs=$(grep -oE 'number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -n 1)
  echo "$1: $runs executions, ${cov:-no coverage reported}"
}

# Adds to the corpus folder the new inputs that reach code its inputs do not.
merge() {
  local target=$1 corpus=fuzz/corpus/$1
  mkdir -p "$corpus"
  local before after
  before=$(find "$corpus" -type f | wc -l)
  "$build/fuzz/$target" -merge=1 "$corpus" "$work/$target" >"$work/$target.merge.log" 2>&1 || {
    cat "$work/$target.merge.log"; echo "merging into $corpus failed"; exit 1; }
  after=$(find "$corpus" -type f | wc -l)
  echo "$target: $((after - before)) inputs added to $corpus"
}

for target in "${targets[@]}"; do start "$target"; done
while [ ${#running[@]} -gt 0 ]; do
  status=0
  wait -n -p done_pid "${!running[@]}" || status=$?
  target=${running[$done_pid]}
  unset "running[$done_pid]"
  if [ "$status" -ne 0 ]; then
    stop_all
    running=()
    tail -n 30 "$work/$target.log"
    reproducer=$(grep -oE 'Test unit written to .*' "$work/$target.log" | tail -n 1 | sed 's/^Test unit written to //')
    echo "FINDING in $target: ${reproducer:-see the log above}"
    [ -n "$reproducer" ] && echo "reproduce: $build/fuzz/$target $reproducer"
    exit 1
  fi
  summary "$target"
  if [ "${FUZZ_MERGE:-1}" != 0 ]; then merge "$target"; fi
done
