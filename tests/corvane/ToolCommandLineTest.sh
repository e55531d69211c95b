#!/usr/bin/env bash
# The corvane and pelorin tools' command lines as a Unix user expects them: help on every
# command, usage errors on standard error with exit status 2, checked numbers and language tags,
# standard input as "-", singular counts, readable dates, "no match", a progress line that is
# rewritten on a terminal, and exports that leave nothing behind when they fail.
# Usage: ToolCommandLineTest.sh CORVANE PELORIN
set -uo pipefail
corvane=$1
pelorin=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/cli-checks.sh"

unit() { printf '<tu><tuv xml:lang="en"><seg>%s</seg></tuv><tuv xml:lang="de"><seg>%s</seg></tuv></tu>\n' "$1" "$2"; }
tmx() { printf '<tmx version="1.4"><header srclang="en"/><body>\n'; cat; printf '</body></tmx>\n'; }

m=$work/m.cvm
"$corvane" create "$m" --source en --target de >/dev/null

# Help: the program, "help COMMAND" and every command's --help.
helps "corvane --help" "$corvane" --help
helps "corvane help" "$corvane" help
helps "corvane help search" "$corvane" help search
for command in create import export info search concordance terms protect copy register unregister typelib; do
  helps "corvane $command --help" "$corvane" "$command" --help
done
helps "pelorin --help" "$pelorin" --help
for command in typelib register unregister text; do helps "pelorin $command --help" "$pelorin" "$command" --help; done
deck=$(dirname "$0")/../data/pptx/pandoc-talk.pptx
check "pelorin text from standard input" "$("$pelorin" text "$deck")" "$("$pelorin" text - < "$deck")"
exits_with "pelorin text of a missing file" 1 "could not open" "$pelorin" text "$work/none.pptx"

# Usage errors.
exits_with "no command" 2 "usage: corvane" "$corvane"
exits_with "unknown command" 2 "unknown command 'frobnicate'" "$corvane" frobnicate
exits_with "unknown option" 2 "unknown option '--colour'" "$corvane" search "$m" x --colour
exits_with "--max 0" 2 "--max takes a whole number from 1 to 1000, not '0'" "$corvane" search "$m" x --max 0
exits_with "--max abc" 2 "--max takes a whole number from 1 to 1000, not 'abc'" "$corvane" search "$m" x --max abc
exits_with "--min 101" 2 "--min takes a whole number from 1 to 100" "$corvane" search "$m" x --min=101
exits_with "--max without a value" 2 "--max needs a value" "$corvane" search "$m" x --max
exits_with "a language that is no BCP 47 tag" 2 "--source takes a BCP 47 language tag" \
  "$corvane" create "$work/n.cvm" --source en_US --target de
exits_with "a missing required option" 2 "--target is needed" "$corvane" create "$work/n.cvm" --source en
check "nothing made by a wrong command line" "no" "$([ -e "$work/n.cvm" ] && echo yes || echo no)"
exits_with "search without a query" 2 "the query is missing" "$corvane" search "$m"
exits_with "too many operands" 2 "too many operands" "$corvane" info "$m" extra
exits_with "protect takes on or off" 2 "protect takes on or off" "$corvane" protect "$m" maybe
exits_with "pelorin unknown option" 2 "unknown option '--xml'" "$pelorin" typelib --xml
check "valid tags are taken" "created" \
  "$("$corvane" create "$work/t.cvm" --source zh-Hant-TW --target sr-Latn-RS | cut -d' ' -f1)"

# Counts, standard input, "no match", readable dates.
unit "Open the file" "Datei öffnen" | tmx > "$work/one.tmx"
check "one unit, singular" "imported 1 unit from $work/one.tmx" "$("$corvane" import "$m" "$work/one.tmx")"
check "again: nothing added" "imported 0 units from standard input (1 already in the memory)" \
  "$("$corvane" import "$m" - --format tmx < "$work/one.tmx")"
exits_with "standard input needs a kind" 2 "give --format" "$corvane" import "$m" - < "$work/one.tmx"
check "no match in plain mode" "no match" "$("$corvane" search "$m" "completely unrelated words here")"
check "queries from standard input" $'[{"score":100,"source":"Open the file","target":"Datei öffnen"}]\n[]' \
  "$(printf 'Open the file\nnothing like it\n' | "$corvane" search "$m" --queries -)"
check "readable creation date" "yes" \
  "$("$corvane" info "$m" | grep -qE '^created: [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} UTC$' && echo yes)"

# Glossaries: from standard input, twice, out as TBX and back, and in the wrong languages.
check "terms from standard input" "imported 2 terms from standard input" \
  "$(printf 'file,Datei\nfolder,Ordner\n' | "$corvane" import "$m" - --format csv)"
printf 'file,Datei\nfolder,Ordner\n' > "$work/terms.csv"
check "the same terms again add nothing" "imported 0 terms from $work/terms.csv (2 already in the glossary)" \
  "$("$corvane" import "$m" "$work/terms.csv")"
check "export as TBX" "exported 2 terms to $work/terms.tbx" "$("$corvane" export "$m" "$work/terms.tbx")"
"$corvane" create "$work/g.cvm" --source en --target de >/dev/null
check "the TBX reads back" "imported 2 terms from $work/terms.tbx" "$("$corvane" import "$work/g.cvm" "$work/terms.tbx")"
check "terms found after" $'file\tDatei' "$("$corvane" terms "$work/g.cvm" "the file")"
check "copy adds no term twice" "copied 0 units and 0 terms (2 already there) from $work/g.cvm to $m" \
  "$("$corvane" copy "$work/g.cvm" "$m")"
"$corvane" create "$work/fr.cvm" --source fr --target es >/dev/null
exits_with "a TBX in neither language" 1 "holds terms in en, de, neither fr nor es" \
  "$corvane" import "$work/fr.cvm" "$work/terms.tbx"
check "and nothing imported" "terms: 0" "$("$corvane" info "$work/fr.cvm" | grep terms)"
exits_with "a TMX in neither language names both pairs" 1 \
  "the TMX file holds en -> de, the memory fr -> es: none of its 1 unit has a variant in both of the memory's languages; nothing was imported" \
  "$corvane" import "$work/fr.cvm" "$work/one.tmx"
check "and no unit imported" "units: 0" "$("$corvane" info "$work/fr.cvm" | grep units)"

# A failed export leaves no file behind.
mkdir "$work/dir.tmx"
exits_with "export onto a directory" 1 "cannot write $work/dir.tmx" "$corvane" export "$m" "$work/dir.tmx"
check "no partial file" "" "$(ls "$work" | grep '\.part$')"
exits_with "export to a missing directory" 1 "cannot write" "$corvane" export "$m" "$work/none/out.tmx"

# Progress: plain lines off a terminal, one line rewritten in place on one.
seq 1 12000 | awk '{printf "<tu><tuv xml:lang=\"en\"><seg>unit number %d of a long file</seg></tuv><tuv xml:lang=\"de\"><seg>Einheit %d</seg></tuv></tu>\n", $1, $1}' | tmx > "$work/big.tmx"
"$corvane" create "$work/big.cvm" --source en --target de >/dev/null
"$corvane" import "$work/big.cvm" "$work/big.tmx" 2>"$work/progress" >/dev/null
lines=$(grep -c "^corvane: importing $work/big.tmx: [0-9]*%$" "$work/progress")
if [ "$lines" -ge 2 ] && ! grep -q $'\r' "$work/progress"; then pass "plain progress lines"; else
  fail "plain progress lines: $(cat -A "$work/progress" | head -3)"; fi
"$corvane" create "$work/tty.cvm" --source en --target de >/dev/null
if command -v script >/dev/null; then
  script -qec "$corvane import $work/tty.cvm $work/big.tmx" /dev/null > "$work/tty" 2>&1
  if grep -q $'\rcorvane: importing' "$work/tty" && [ "$(grep -c 'importing' "$work/tty")" -eq 1 ]; then
    pass "one progress line on a terminal"; else fail "one progress line on a terminal: $(cat -A "$work/tty" | head -3)"; fi
fi
finish
