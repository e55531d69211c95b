#!/usr/bin/env bash
# The tools' fronts: the program's help (--help, -h, help, and no command at all) is answered
# without loading anything beyond the C library, and lists the commands the command library's
# own table describes; every other command line reaches the command library (pelorin's
# component commands and its commands on presentation files each a lighter one); a library that cannot be loaded, or that lacks the entry
# point, is a message and exit status 1.
# Usage: FrontTest.sh PELORIN CORVANE NO_ENTRY_DIR LINKING
#   NO_ENTRY_DIR holds the tools' command libraries, each without the entry point;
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
done

# A broken command library: the help still works, commands fail with a reason. Each tool's whole
# library, and pelorin's lighter ones for the component's commands and for presentation files.
mkdir -p "$work/broken"
while read -r tool library command; do
  name=$(basename "$tool")
  rm -f "$work/broken"/*
  echo "not a library" > "$work/broken/$library"
  helps "$name --help with a broken $library" env LD_LIBRARY_PATH="$work/broken" "$tool" --help
  exits_with "$name $command with a broken $library" 1 "^$name: its commands cannot be loaded (.*$library" \
    env LD_LIBRARY_PATH="$work/broken" "$tool" $command
  exits_with "$name $command with a $library without the entry point" 1 "^$name: $library has no cli_run_command_line" \
    env LD_LIBRARY_PATH="$noEntry" "$tool" $command
done <<LIBRARIES
$pelorin libpelorin_commands.so stats $work/deck.pptx
$pelorin libpelorin_component_commands.so typelib
$pelorin libpelorin_file_commands.so text $work/deck.pptx
$corvane libcorvane_commands.so typelib
LIBRARIES

# pelorin's component commands come from the lighter library: no presentation program, no Qt.
check "pelorin typelib" "library PelorinP" "$("$pelorin" typelib | head -1 | cut -d' ' -f1-2)"
loaded=$(LD_DEBUG=libs "$pelorin" typelib 2>&1 >/dev/null | sed -n 's/.*calling init: //p')
if grep -qE 'libpelorin_commands|libpowerpoint|libaddin|libzip|libQt6|libicu' <<<"$loaded"; then
  fail "pelorin typelib loads the component alone"; echo "$loaded"
else pass "pelorin typelib loads the component alone"; fi

# The commands on presentation files come from their own library: no memories, no machine
# translation, no Qt. A missing file is the command's own message, from that library.
exits_with "pelorin text of a missing file" 1 "^pelorin text: " "$pelorin" text "$work/missing.pptx"
loaded=$(LD_DEBUG=libs "$pelorin" text "$work/missing.pptx" 2>&1 >/dev/null | sed -n 's/.*calling init: //p')
if grep -qE 'libpelorin_commands|libcorvane|libcurl|libpq|libQt6' <<<"$loaded"; then
  fail "pelorin text loads the presentation libraries alone"; echo "$loaded"
else pass "pelorin text loads the presentation libraries alone"; fi
finish
