#!/usr/bin/env bash
# The corvane tool from the shell: the commands, their JSON output for scripts, and a clear
# message with a non-zero exit on bad input.
# Usage: ToolTest.sh CORVANE DATA_DIR
set -uo pipefail
corvane=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passes=0
check() {  # NAME EXPECTED ACTUAL
  if [ "$2" == "$3" ]; then echo "ok: $1"; passes=$((passes + 1)); else echo "FAILED: $1"; echo "  expected: $2"; echo "  actual:   $3"; failures=$((failures + 1)); fi
}
fails_with() {  # NAME PATTERN COMMAND...
  local name=$1 pattern=$2
  shift 2
  local err
  err=$("$@" 2>&1 >/dev/null)
  local rc=$?
  if [ $rc -ne 0 ] && grep -q -- "$pattern" <<<"$err"; then echo "ok: $name"; passes=$((passes + 1)); else
    echo "FAILED: $name (exit $rc): $err"; failures=$((failures + 1)); fi
}

m=$work/m.cvm
"$corvane" create "$m" --source en --target de >/dev/null
"$corvane" import "$m" "$data/toolkit.tmx" >/dev/null
printf 'source,target,pos\nfile,Datei,noun\nclose,schließen,verb\n' > "$work/terms.csv"
"$corvane" import "$m" "$work/terms.csv" >/dev/null

check "search --json" '[{"score":100,"source":"Save & close","target":"Speichern & schließen"}]' \
  "$("$corvane" search "$m" "Save & close" --json)"
check "search plain" $'99\tOpen the file\tDatei öffnen' "$("$corvane" search "$m" "open the file")"
printf 'Open the file\nnothing like this at all\n' > "$work/queries.txt"
check "search --queries" $'[{"score":100,"source":"Open the file","target":"Datei öffnen"}]\n[]' \
  "$("$corvane" search "$m" --queries "$work/queries.txt" --max 1)"
# A match that differs only in numbers offers the query's numbers, German style, and says so.
n=$work/n.cvm
"$corvane" create "$n" --source en --target de >/dev/null
cat > "$work/numbers.tmx" <<'TMX'
<?xml version="1.0" encoding="UTF-8"?>
<tmx version="1.4"><header creationtool="t" creationtoolversion="1" datatype="plaintext" segtype="sentence"
 adminlang="en" srclang="en" o-tmf="t"/><body>
<tu><tuv xml:lang="en"><seg>Sales grew by 8% in 2024.</seg></tuv><tuv xml:lang="de"><seg>Der Umsatz wuchs 2024 um 8 %.</seg></tuv></tu>
<tu><tuv xml:lang="en"><seg>We sold 5 units in 5 days.</seg></tuv><tuv xml:lang="de"><seg>Wir verkauften 5 Stück in 5 Tagen.</seg></tuv></tu>
</body></tmx>
TMX
"$corvane" import "$n" "$work/numbers.tmx" >/dev/null
check "search offers the query's numbers" \
  $'99\tSales grew by 8% in 2024.\tDer Umsatz wuchs 2025 um 15\302\240%.\tnumbers replaced: 8 % \342\206\222 15\302\240%, 2024 \342\206\222 2025' \
  "$("$corvane" search "$n" "Sales grew by 15% in 2025.")"
check "search --json says which numbers it left and why" \
  '[{"score":99,"source":"We sold 5 units in 5 days.","target":"Wir verkauften 5 Stück in 5 Tagen.","numbers":"numbers not replaced: 5 appears more than once"}]' \
  "$("$corvane" search "$n" "We sold 5 units in 3 days." --json)"
check "search --differences" $'75\tOpen the file\tDatei öffnen\tOpen the [+old] file' \
  "$("$corvane" search "$m" "Open the old file" --differences)"
check "concordance --json" '[{"source":"Open the file","target":"Datei öffnen"}]' \
  "$("$corvane" concordance "$m" "THE FILE" --json)"
check "terms --json" '[{"source":"close","target":"schließen"},{"source":"file","target":"Datei"}]' \
  "$("$corvane" terms "$m" "Close the file" --json)"
check "info" "units: 5" "$("$corvane" info "$m" | grep units)"

"$corvane" export "$m" "$work/out.tmx" >/dev/null
"$corvane" create "$work/copy.cvm" --source en --target de >/dev/null
check "export re-imports" "imported 5 units from $work/out.tmx" "$("$corvane" import "$work/copy.cvm" "$work/out.tmx")"
cat > "$work/blank.tmx" <<'TMX'
<?xml version="1.0" encoding="UTF-8"?>
<tmx version="1.4"><header creationtool="t" creationtoolversion="1" datatype="plaintext" segtype="sentence" adminlang="en" srclang="en" o-tmf="t"/><body>
<tu><tuv xml:lang="en"><seg>Print the page</seg></tuv><tuv xml:lang="de"><seg>Seite drucken</seg></tuv></tu>
<tu><tuv xml:lang="en"><seg>Print all pages</seg></tuv><tuv xml:lang="de"><seg>Alle Seiten drucken</seg></tuv></tu>
<tu><tuv xml:lang="en"><seg>Print nothing</seg></tuv><tuv xml:lang="de"><seg> </seg></tuv></tu>
<tu><tuv xml:lang="en"><seg> </seg></tuv><tuv xml:lang="de"><seg>Leer</seg></tuv></tu>
<tu><tuv xml:lang="en"><seg><ph x="1">{0}</ph></seg></tuv><tuv xml:lang="de"><seg><ph x="1">{0}</ph></seg></tuv></tu>
</body></tmx>
TMX
check "blank units skipped by reason" \
  "imported 2 units from $work/blank.tmx (skipped 1 with an empty target, 1 with an empty source, 1 whose source is only tags)" \
  "$("$corvane" import "$work/copy.cvm" "$work/blank.tmx")"

printf '<tmx version="1.4"><body>\n<tu><tuv xml:lang="en"><seg>a</seg></tuv>\n</body></tmx>\n' > "$work/bad.tmx"
fails_with "malformed TMX names line and column" "line 3, column 3: mismatched tag; nothing was imported" \
  "$corvane" import "$m" "$work/bad.tmx"
check "nothing imported from it" "units: 5" "$("$corvane" info "$m" | grep units)"
printf 'file,Datei\nlonely\n' > "$work/bad.csv"
fails_with "bad CSV names its line" "line 2: expected a source term and a target term" "$corvane" import "$m" "$work/bad.csv"
fails_with "not a memory" "not a Corvane memory" "$corvane" info "$work/bad.csv"
fails_with "missing memory" "no such file" "$corvane" search "$work/none.cvm" "x"
fails_with "unknown kind" "cannot tell what" "$corvane" import "$m" "$work/queries.txt.doc"
fails_with "unknown command" "unknown command" "$corvane" frobnicate
fails_with "existing file" "the file exists" "$corvane" create "$m" --source en --target de
"$corvane" protect "$m" on >/dev/null
fails_with "write-protected" "m.cvm is write-protected" "$corvane" import "$m" "$data/toolkit.tmx"
"$corvane" protect "$m" off >/dev/null

# A memory in a folder this user may not write is searched, with one notice, and refuses writes
# saying why (without root's power over permissions when the test runs as root).
source "$(dirname "$0")/../support/unprivileged.sh"
unprivileged_for "$corvane"
mkdir "$work/reference" && cp "$m" "$work/reference/m.cvm"
chmod 755 "$work"
give_to_user "$work/reference"
chmod 555 "$work/reference"
notice="corvane: memory $work/reference/m.cvm is open for searching only: its folder cannot be written (Permission denied)"
out=$("${as_user[@]}" "$corvane" info "$work/reference/m.cvm" 2>"$work/stderr")
check "a memory in a read-only folder opens" "read-only: yes" "$(grep read-only <<<"$out")"
check "with one notice" "$notice" "$(cat "$work/stderr")"
fails_with "and refuses a write, saying why" \
  "memory $work/reference/m.cvm cannot be written: its folder cannot be written (Permission denied)" \
  "${as_user[@]}" "$corvane" import "$work/reference/m.cvm" "$data/toolkit.tmx"
check "leaving nothing beside it" "m.cvm" "$(ls -A "$work/reference")"
chmod 755 "$work/reference"

echo "$passes passed, $failures failed"
[ $failures -eq 0 ]
