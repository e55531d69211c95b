#!/usr/bin/env bash
# The pelorin tool's whole-presentation commands on a real deck: exit codes, the files they
# write, and translate-toolkit reading the extracted XLIFF with one unit per segment.
# Usage: whole-presentation.sh PELORIN CORVANE DECK [POCOUNT]
set -euo pipefail
pelorin=$1 corvane=$2 deck=$3 pocount=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
cd "$work"
cp "$deck" talk.pptx
fail() { echo "FAILED: $*" >&2; exit 1; }
expect_exit() {
  local want=$1; shift
  set +e; "$@" >out.txt 2>err.txt; local got=$?; set -e
  [ "$got" -eq "$want" ] || { cat out.txt err.txt >&2; fail "$* exited $got, not $want"; }
}

expect_exit 0 "$pelorin" extract talk.pptx
grep -q "segments were written to $work/talk.xlf" out.txt || fail "extract did not say where the file went"
units=$(grep -c '<trans-unit ' talk.xlf)
[ "$units" -gt 0 ] || fail "no units"
grep -q "^$units segments were written" out.txt || fail "the message does not count $units segments"
if [ -n "$pocount" ]; then
  total=$("$pocount" --csv --no-color talk.xlf | tail -1 | cut -d, -f9 | tr -d ' ')
  [ "$total" -eq "$units" ] || fail "pocount reads $total units, the file has $units"
fi

expect_exit 0 "$pelorin" stats talk.pptx
grep -q "^Total" talk._Report.txt || fail "no statistics report"

"$corvane" create mem.cvm --source en-US --target de-DE >/dev/null
cat > units.tmx <<'TMX'
<?xml version="1.0" encoding="UTF-8"?>
<tmx version="1.4"><header creationtool="t" creationtoolversion="1" segtype="sentence" o-tmf="t" adminlang="en" srclang="en-US" datatype="plaintext"/>
<body><tu><tuv xml:lang="en-US"><seg>Costs stayed flat</seg></tuv><tuv xml:lang="de-DE"><seg>Die Kosten blieben gleich</seg></tuv></tu>
<tu><tuv xml:lang="en-US"><seg>Remember to thank the whole team.</seg></tuv><tuv xml:lang="de-DE"><seg>Dem ganzen Team danken.</seg></tuv></tu></body></tmx>
TMX
"$corvane" import mem.cvm units.tmx >/dev/null
expect_exit 0 "$pelorin" analyse talk.pptx --memory mem.cvm
grep -Eq '^100% +1 ' talk_Analysis.txt || { cat talk_Analysis.txt >&2; fail "the exact match is not in the 100% band"; }

# The memory's matches pre-filled: the exact one translated, the fuzzy one to review, both offered.
expect_exit 0 "$pelorin" extract talk.pptx --memory mem.cvm --out memory.xlf
grep -q 'target-language="de-DE"' memory.xlf || fail "the extract names no target language"
grep -q '<target state="translated" state-qualifier="exact-match">Die Kosten blieben gleich</target>' memory.xlf ||
  fail "the exact match is not a translated target"
grep -q '<alt-trans match-quality="100" origin="mem.cvm">' memory.xlf || fail "the exact match is not offered"
grep -q '<target state="needs-review-translation" state-qualifier="fuzzy-match">Dem ganzen Team danken.</target>' memory.xlf ||
  fail "the fuzzy match is not a target to review"
grep -Eq '<alt-trans match-quality="[5-9][0-9]" origin="mem.cvm">' memory.xlf || fail "the fuzzy match has no value"
expect_exit 0 "$pelorin" extract talk.pptx --memory mem.cvm --xliff 2.1 --out memory2.xlf
grep -q '<mtc:match ref="#seg" matchQuality="100" origin="mem.cvm">' memory2.xlf || fail "2.1: the exact match is not offered"
grep -q '<segment id="seg" state="initial" subState="pelorin:fuzzy-match">' memory2.xlf || fail "2.1: the fuzzy target is not initial"
expect_exit 2 "$pelorin" extract talk.pptx --xliff 3
expect_exit 0 "$pelorin" extract talk.pptx --skip-hidden --out shown.xlf

# A report that cannot be written: error 75 as before, with the file and the system's reason.
mkdir blocked && cp talk.pptx blocked/talk.pptx && mkdir blocked/talk.xlf
expect_exit 1 "$pelorin" extract blocked/talk.pptx
grep -q "The file $work/blocked/talk.xlf cannot be written: Is a directory. (error 75, Pelorin)" err.txt ||
  { cat err.txt >&2; fail "the failed extract does not say which file and why"; }

# Outputs take the input's mode, not the owner's only.
chmod 640 talk.pptx
expect_exit 0 "$pelorin" pseudo talk.pptx pseudo.pptx
[ "$(stat -c %a pseudo.pptx)" = 640 ] || fail "pseudo wrote mode $(stat -c %a pseudo.pptx), not the input's 640"
expect_exit 0 "$pelorin" restore pseudo.pptx restored.pptx
[ "$(stat -c %a restored.pptx)" = 640 ] || fail "restore wrote mode $(stat -c %a restored.pptx), not the input's 640"
chmod 644 talk.pptx
mkdir out.pptx
expect_exit 1 "$pelorin" pseudo talk.pptx out.pptx
grep -q "cannot write out.pptx: Is a directory" err.txt || { cat err.txt >&2; fail "pseudo does not say why it cannot write"; }

expect_exit 0 "$pelorin" cleanup talk.pptx
expect_exit 1 "$pelorin" extract missing.pptx
expect_exit 2 "$pelorin" extract
expect_exit 2 "$pelorin" extract talk.pptx --bogus
expect_exit 2 "$pelorin" batch translate job.ini

cp talk.pptx second.pptx
rm -f talk.xlf
printf '[ExtractText]\nFileCount=3\nFile1=%s\nFile2=%s\nFile3=%s\n' "$work/talk.pptx" "$work/second.pptx" "$work/gone.pptx" > job.ini
expect_exit 1 "$pelorin" batch extract job.ini
grep -q "gone.pptx" err.txt && grep -q "Pelorin)" err.txt || { cat err.txt >&2; fail "the batch error does not name the file and the source"; }
[ -f talk.xlf ] && [ -f second.xlf ] || fail "the two good decks were not extracted"
expect_exit 1 "$pelorin" batch extract none.ini
echo "whole-presentation commands: ok"
