# Sourced by the end-to-end scripts that run a CUPS scheduler of their own: a scratch folder
# ($work) that the scheduler, its filters and backends (run as lp) can reach, removed at exit
# together with the scheduler the script started ($cupsd_pid); and wait_for.
work=$(mktemp -d)
chmod 755 "$work"
cupsd_pid=""
cleanup() {
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Polls a condition until it holds; false once the deadline, in seconds, has passed.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}
