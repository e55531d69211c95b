#!/usr/bin/env bash
# rtfdump from the shell: help, usage errors, standard input, files it cannot read, and the
# libraries it loads at start-up.
# Usage: RtfdumpTest.sh RTFDUMP [static|dynamic]
set -uo pipefail
rtfdump=$1
linking=${2:-static}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/cli-checks.sh"

printf '{\\rtf1 Hello \\b world\\b0\\par}' > "$work/a.rtf"
check "text" $'Hello world' "$("$rtfdump" text "$work/a.rtf")"
check "standard input" $'Hello world' "$("$rtfdump" text - < "$work/a.rtf")"
helps "program --help" "$rtfdump" --help
helps "help COMMAND" "$rtfdump" help runs
for command in text runs rewrite; do helps "$command --help" "$rtfdump" "$command" --help; done
exits_with "no command" 2 "usage: rtfdump" "$rtfdump"
exits_with "unknown command" 2 "unknown command 'frob'" "$rtfdump" frob x
exits_with "unknown option" 2 "unknown option '--colour'" "$rtfdump" text --colour "$work/a.rtf"
exits_with "missing operand" 2 "too few operands" "$rtfdump" text
exits_with "extra operand" 2 "too many operands" "$rtfdump" text "$work/a.rtf" "$work/a.rtf"
exits_with "a directory" 1 "cannot read $work: Is a directory" "$rtfdump" text "$work"
exits_with "a missing file" 1 "cannot read $work/none.rtf: No such file" "$rtfdump" runs "$work/none.rtf"
if [ -w /dev/full ]; then
  "$rtfdump" text "$work/a.rtf" >/dev/full 2>"$work/stderr"
  check "a full disk is an error" "1 rtfdump text: cannot write the output" "$? $(cat "$work/stderr")"
fi
if [ "$linking" = static ]; then
  loaded=$(LD_DEBUG=libs "$rtfdump" text "$work/a.rtf" 2>&1 >/dev/null | grep -o 'calling init: [^ ]*' |
    sed 's/calling init: //' | sort -u)
  if grep -qE 'fontconfig|freetype|png|expat|cups|libpelorin|librtfbox|libstdc' <<<"$loaded"; then
    fail "loads only the C library"; echo "$loaded"; else pass "loads only the C library"; fi
fi
finish
