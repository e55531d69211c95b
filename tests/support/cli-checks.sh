# Shared checks for the tools' shell tests: source it, then call the checks; `finish` reports.
failures=0
passes=0
pass() { echo "ok: $1"; passes=$((passes + 1)); }
fail() { echo "FAILED: $1"; failures=$((failures + 1)); }
check() {  # NAME EXPECTED ACTUAL
  if [ "$2" == "$3" ]; then pass "$1"; else fail "$1"; echo "  expected: $2"; echo "  actual:   $3"; fi
}
# NAME EXIT PATTERN COMMAND...: the command exits with EXIT, says PATTERN on standard error and
# nothing on standard output.
exits_with() {
  local name=$1 want=$2 pattern=$3
  shift 3
  local out err rc
  out=$("$@" 2>"$work/stderr")
  rc=$?
  err=$(cat "$work/stderr")
  if [ $rc -eq "$want" ] && grep -q -- "$pattern" <<<"$err" && [ -z "$out" ]; then pass "$name"; else
    fail "$name (exit $rc, stdout '$out'): $err"; fi
}
# NAME COMMAND...: --help output on standard output, nothing on standard error, exit 0.
helps() {
  local name=$1
  shift
  local out rc
  out=$("$@" 2>"$work/stderr")
  rc=$?
  if [ $rc -eq 0 ] && grep -q "^usage: " <<<"$out" && [ ! -s "$work/stderr" ]; then pass "$name"; else
    fail "$name (exit $rc): $(cat "$work/stderr")"; fi
}
finish() {
  echo "$passes passed, $failures failed"
  [ $failures -eq 0 ]
}
