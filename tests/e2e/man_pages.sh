#!/usr/bin/env bash
# The manual pages against the programs: every option either program's --help prints, in
# either language, is described in its manual page, the pages name the exit statuses, and man
# reads them without a warning.
set -euo pipefail
bin=${1:?build directory}
pages=$(cd "$(dirname "$0")/../../docs/man" && pwd)
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The options a help text names: --word or -w after a blank, a bracket, a comma or a bar.
options() { grep -oE -- '(^|[][ ,|(])--?[a-z][a-z-]*' | sed -E 's/^[][ ,|(]//' | sort -u; }

for program in kestrin kestrin-print; do
  page="$pages/$program.1"
  [ -f "$page" ] || { fail "no manual page $page"; continue; }
  warnings=$(MANWIDTH=200 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "$program.1: man failed"
  [ -z "$warnings" ] || fail "$program.1: man warns: $warnings"
  text=$(MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null | col -b)
  for lang in C.UTF-8 zh_CN.UTF-8; do
    help=$(LC_ALL= LC_MESSAGES= LANG=$lang "$bin/$program" --help)
    listed=$(options <<<"$help")
    [ -n "$listed" ] || fail "$program --help ($lang) names no option"
    for option in $listed; do
      grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$text" || fail "$program.1 lacks $option (from --help, $lang)"
    done
  done
  # Every exit status the help lists is in the page's EXIT STATUS section.
  statuses=$(LC_ALL= LANG=C.UTF-8 "$bin/$program" --help | sed -n '/^Exit status/,$p' | grep -oE '^  [0-9]+' | tr -d ' ')
  section=$(sed -n '/^EXIT STATUS/,/^[A-Z]/p' <<<"$text")
  for status in $statuses; do
    grep -qE "^ +$status( |\$)" <<<"$section" || fail "$program.1 lacks exit status $status"
  done
  grep -q '^EXAMPLES' <<<"$text" || fail "$program.1 has no examples"
done
exit $failed
