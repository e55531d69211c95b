#!/usr/bin/env bash
# Every case of a parameterised test shows a readable value in the test list (a PrintTo for its
# parameter type), never GoogleTest's dump of the parameter's bytes.
# Usage: ReadableTestNames.sh BUILD_DIR
set -uo pipefail
dumps=$(cd "$1" && ctest -N | grep -- '-byte object <')
if [ -n "$dumps" ]; then
  echo "parameterised tests print their parameter as bytes; give the parameter type a PrintTo:"
  echo "$dumps" | sed 's/ # GetParam().*//' | head -20
  exit 1
fi
echo "ok: every parameterised case prints readably"
