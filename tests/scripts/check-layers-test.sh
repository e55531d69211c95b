#!/usr/bin/env bash
# The layers check itself: a tree that keeps the order passes; an include up the component's
# order, a component include from an outside program, an implementation header of an outside
# program seen by the component, and a relative include each fail it.
set -euo pipefail
check=${1:?usage: check-layers-test.sh CHECK_LAYERS}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

make_tree() {
  rm -rf "$tree/src"
  mkdir -p "$tree/src"/{platform,automation,corvane,component,tm,workflow,window,editing,host}
  echo '#include "platform/Clock.h"' > "$tree/src/automation/Object.cpp"
  echo '#include "automation/Object.h"' > "$tree/src/corvane/Memory.cpp"
  echo '#include "corvane/CorvaneTypeLib.h"' > "$tree/src/tm/Bridge.cpp"
  echo '#include "component/State.h"' > "$tree/src/workflow/Commands.cpp"
  printf '#include "tm/Bridge.h"\n#include "workflow/Commands.h"\n' > "$tree/src/window/Form.cpp"
  echo '#include "window/Form.h"' > "$tree/src/editing/Object.cpp"
  echo '#include "editing/Object.h"' > "$tree/src/host/Server.cpp"
}

expect() {
  local want=$1 what=$2
  if "$check" "$tree/src" >/dev/null 2>&1; then got=pass; else got=fail; fi
  if [[ $got != "$want" ]]; then
    echo "check-layers: expected $want for: $what" >&2
    exit 1
  fi
}

make_tree
expect pass "a tree in order"

while IFS='|' read -r file include what; do
  make_tree
  echo "#include \"$include\"" >> "$tree/src/$file"
  expect fail "$what"
done <<'CASES'
tm/Bridge.cpp|window/Form.h|a lower subsystem including the window
component/State.cpp|tm/Bridge.h|the shared folder including a subsystem
workflow/Commands.cpp|editing/Object.h|a subsystem including one above it
corvane/Memory.cpp|component/State.h|an outside program including the component
tm/Bridge.cpp|corvane/Memory.h|the component including an outside program's implementation
automation/Object.cpp|corvane/CorvaneTypeLib.h|a ground floor including a layer above it
window/Form.cpp|../editing/Object.h|a relative include
CASES
echo "check-layers-test: every case as expected"
