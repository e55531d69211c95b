#!/usr/bin/env bash
# Rebuilds the TMX exchange fixtures with the real peers: translate-toolkit's po2tmx writes
# toolkit.tmx from sample.po; OmegaT (console mode) writes omegat.tmx from a project whose
# memory is that file; Corvane's own export of it is then read back by both peers, and what
# they made of it is kept as omegat-from-corvane.txt and toolkit-from-corvane.txt.
# Usage: regenerate.sh BUILD_DIR   (the directory where bin/corvane was built)
set -euo pipefail
# The Debian python that translate-toolkit is installed for, whatever else is first on PATH.
python=/usr/bin/python3
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: regenerate.sh BUILD_DIR}
corvane=$build/bin/corvane
export DEBIAN_FRONTEND=noninteractive
if ! command -v po2tmx >/dev/null || ! command -v omegat >/dev/null; then
  apt-get update
  apt-get install -y --no-install-recommends translate-toolkit omegat
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

po2tmx -l de "$here/sample.po" "$here/toolkit.tmx" >/dev/null

# An OmegaT project: the catalog's sources as a text file, one paragraph each.
omegat_project() {  # DIR TMX
  "$here/../../../scripts/omegat-project" "$1"
  "$python" - "$here/sample.po" > "$1/source/strings.txt" <<'PY'
import sys
from translate.storage import po
units = [u for u in po.pofile.parsefile(sys.argv[1]).units if not u.isheader()]
print("\n\n".join(u.source for u in units))
PY
  cp "$2" "$1/omegat/project_save.tmx"
  omegat "$1" --mode=console-translate >"$work/omegat.log" 2>&1
}

omegat_project "$work/p1" "$here/toolkit.tmx"
cp "$work/p1/p1-level2.tmx" "$here/omegat.tmx"

"$corvane" create "$work/m.cvm" --source en --target de >/dev/null
"$corvane" import "$work/m.cvm" "$here/toolkit.tmx" >/dev/null
"$corvane" export "$work/m.cvm" "$here/corvane-export.tmx" >/dev/null

omegat_project "$work/p2" "$here/corvane-export.tmx"
cp "$work/p2/target/strings.txt" "$here/omegat-from-corvane.txt"
"$python" - "$here/corvane-export.tmx" > "$here/toolkit-from-corvane.txt" <<'PY'
import sys
from translate.storage import tmx
for unit in tmx.tmxfile.parsefile(sys.argv[1]).units:
    print(f"{unit.source}\t{unit.target}")
PY
echo "fixtures rebuilt in $here"
