#!/usr/bin/env bash
# The tools' fronts: the program's help (--help, -h, help, and no command at all) is answered
# without loading anything beyond the C library, and lists the commands the command library's
# own table describes; every other command line reaches the command library; a library that
# cannot be loaded, or that lacks the entry point, is a message and exit status 1.
# Usage: FrontTest.sh PELORIN CORVANE NO_ENTRY_DIR LINKING
#   NO_ENTRY_DIR holds libpelorin_commands.so and libcorvane_commands.so without the entry point;
#   LINKING is "plain", or "sanitized" when the sanitizers' run-time libraries come in with the C++ library.
set -uo pipefail
pelorin=$1
corvane=$2
noEntry=$3
linking=${4:-plain}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/cli-checks.sh"

for tool in "$pelorin" "$corvane"; do
  name=$(basename "$tool")
  helps "$name --help" "$tool" --help
  help=$("$tool" --help)
  check "$name -h is --help" "$help" "$("$tool" -h)"
  check "$name help is --help" "$help" "$("$tool" help)"
  exits_with "$name without a command" 2 "^usage: $name COMMAND" "$tool"
  # The commands listed are those of the manual page, which the command library writes from its table.
  listed=$(sed -n '/^commands:/,/^$/s/^  \([a-z-]*\) .*/\1/p' <<<"$help")
  described=$("$tool" --help-man | sed -n 's/^\.SS \(.*\)/\1/p')
  check "$name --help lists the command library's commands" "$described" "$listed"
  if [ "$linking" = plain ]; then
    loaded=$(LD_DEBUG=libs "$tool" --help 2>&1 >/dev/null | sed -n 's/.*calling init: //p' | sort -u)
    if grep -qvE '/(ld-linux[^/]*|libc\.so\.6)$' <<<"$loaded"; then
      fail "$name --help loads only the C library"; echo "$loaded"
    else pass "$name --help loads only the C library"; fi
  fi

  # Past the help, the command library answers.
  exits_with "$name: an unknown command" 2 "unknown command 'frobnicate'" "$tool" frobnicate
  helps "$name help typelib" "$tool" help typelib
  helps "$name typelib --help" "$tool" typelib --help

  # A broken command library: the help still works, commands fail with a reason.
  library=lib${name}_commands.so
  mkdir -p "$work/broken"
  echo "not a library" > "$work/broken/$library"
  helps "$name --help with a broken library" env LD_LIBRARY_PATH="$work/broken" "$tool" --help
  exits_with "$name typelib with a broken library" 1 "^$name: its commands cannot be loaded (.*$library" \
    env LD_LIBRARY_PATH="$work/broken" "$tool" typelib
  exits_with "$name typelib with a library without the entry point" 1 "^$name: $library has no cli_run_command_line" \
    env LD_LIBRARY_PATH="$noEntry" "$tool" typelib
done
finish
