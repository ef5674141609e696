#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) on the C++ files changed against a base, so that a
# branch is held to the checks without the whole tree being re-checked each time.
#   scripts/tidy.sh [BASE] [BUILD]   BASE: a commit (default main), BUILD: a configured build
#                                     folder holding compile_commands.json (default build)
# A changed header is checked through the source file of the same name beside it. Exits 1 on
# any finding; 0 when nothing C++ changed.
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-main}
build=${2:-build}
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: configure first" >&2; exit 2; }
command -v clang-tidy >/dev/null || { echo "clang-tidy is not installed (scripts/install-deps.sh)" >&2; exit 2; }

declare -A chosen=()
while IFS= read -r f; do
  case $f in
    *.h) f=${f%.h}.cpp ;;
    *.cpp) ;;
    *) continue ;;
  esac
  [ -f "$f" ] && grep -q "\"file\": \"$PWD/$f\"" "$build/compile_commands.json" && chosen[$f]=1
done < <(git diff --name-only --diff-filter=d "$(git merge-base "$base" HEAD)" -- src app tests bench)
files=("${!chosen[@]}")

[ ${#files[@]} -eq 0 ] && { echo "no changed C++ files to check"; exit 0; }
echo "clang-tidy on ${#files[@]} files"
clang-tidy -p "$build" --quiet "${files[@]}"
