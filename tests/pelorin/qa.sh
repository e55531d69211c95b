#!/usr/bin/env bash
# pelorin qa on a real deck: exit 1 while something is found, 0 when clean; a faulty merged
# translation's findings in text and JSON; ignored ids kept in the deck across runs; the
# memory's glossary through --memory; ignore files that are no id lists refused.
# Usage: qa.sh PELORIN CORVANE DECK [measures]   (the last when the tool measures text, with Qt)
set -euo pipefail
pelorin=$1 corvane=$2 deck=$3 measures=${4:-}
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

# Nothing translated yet: every segment is.
expect_exit 1 "$pelorin" qa talk.pptx
grep -q "untranslated: Not translated. \[untranslated-slide1-sh1-p1-s1-" out.txt || fail "no untranslated finding"

# Pseudo-translated, every segment's numbers, codes and ends kept: clean.
expect_exit 0 "$pelorin" pseudo talk.pptx pseudo.pptx
expect_exit 0 "$pelorin" qa pseudo.pptx
grep -q "pseudo.pptx: 0 findings" out.txt || fail "the pseudo-translated deck is not clean"

# A translation with a dropped code and a lost end mark, merged in.
expect_exit 0 "$pelorin" extract talk.pptx --out talk.xlf
python3 - talk.xlf <<'PY'
import re, sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
targets = {
    "slide2-sh2-p1-s1": 'Die Einnahmen wuchsen <g id="1">kräftig</g> im dritten Quartal',
    "slide2-sh2-p2-s1": "Die Kosten blieben gleich.",
}
for unit, target in targets.items():
    text = re.sub(r'(<trans-unit id="%s"[^>]*>\s*<source>.*?</source>)' % unit, lambda m: m.group(1) + "<target>" + target + "</target>", text, flags=re.S)
open(path, "w", encoding="utf-8").write(text)
PY
expect_exit 0 "$pelorin" merge talk.pptx talk.xlf --out faulty.pptx
expect_exit 1 "$pelorin" qa faulty.pptx --checks codes,punctuation --target-language de-DE
grep -q 'codes: Formatting or field "italic" of the source is missing.' out.txt || fail "the lost italic is not found"
grep -q 'punctuation: The source ends with "", the target with ".".' out.txt || fail "the added full stop is not found"
[ "$(grep -c ': warning, \|: error, ' out.txt)" -eq 2 ] || { cat out.txt; fail "more findings than planted"; }
expect_exit 1 "$pelorin" qa faulty.pptx --checks codes,punctuation --format json --out report.json
python3 - report.json <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
assert report["open"] == 2, report
assert sorted(f["check"] for f in report["findings"]) == ["codes", "punctuation"], report
assert all(f["slide"] == 2 for f in report["findings"]), report
open("ids.txt", "w").write("# ignored after review\n" + "\n".join(f["id"] for f in report["findings"]) + "\n")
PY

# Ignored, saved into the deck, and still ignored on the next run.
expect_exit 0 "$pelorin" qa faulty.pptx --checks codes,punctuation --ignore-file ids.txt
grep -q "faulty.pptx: 0 findings (2 ignored)" out.txt || { cat out.txt; fail "the ignores did not take"; }
expect_exit 0 "$pelorin" qa faulty.pptx --checks codes,punctuation
expect_exit 1 "$pelorin" qa faulty.pptx --ignore-file talk.xlf
grep -q "no list of finding ids" err.txt || fail "an ignore file that is no id list was not refused"

# The memory's glossary: "revenue" is to be "Umsatz".
"$corvane" create mem.cvm --source en-US --target de-DE >/dev/null
printf 'en-US\tde-DE\nrevenue\tUmsatz\n' > terms.tsv
"$corvane" import mem.cvm terms.tsv >/dev/null
expect_exit 1 "$pelorin" qa faulty.pptx --checks terms --memory mem.cvm
grep -q 'terms: Term "revenue" is not translated as "Umsatz".' out.txt || fail "the glossary term is not checked"
expect_exit 2 "$pelorin" qa faulty.pptx --checks spelling

# Batch: a clean deck and one with findings, into one report cleared first.
echo "stale" > batch.txt
cat > job.ini <<INI
[QualityCheck]
FileCount=2
File1=$work/pseudo.pptx
File2=$work/talk.pptx
ReportFile=$work/batch.txt
ClearReportFiles=yes
INI
expect_exit 1 "$pelorin" batch qa job.ini
grep -q "pseudo.pptx: 0 findings" batch.txt || fail "the clean deck is not in the report"
grep -q "untranslated-slide1-sh1-p1-s1-" batch.txt || fail "the untranslated deck's findings are not in the report"
! grep -q stale batch.txt || fail "the report was not cleared"
printf '[QualityCheck]\nFileCount=1\nFile1=%s/pseudo.pptx\n' "$work" > clean.ini
expect_exit 0 "$pelorin" batch qa clean.ini
[ -f pseudo_QA.txt ] || fail "the deck's own report is not beside it"
# A title whose German translation no longer fits its box.
if [ -n "$measures" ]; then
  python3 - talk.xlf long.xlf <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
long = ("Vierteljährliche Überprüfung der Ergebnisse aller Abteilungen mit ausführlicher Darstellung "
        "der Umsatzentwicklung und sämtlicher Kostenpositionen im Vergleich zum Vorjahr")
text = re.sub(r'(<trans-unit id="slide1-sh1-p1-s1"[^>]*>\s*<source>.*?</source>)', lambda m: m.group(1) + "<target>" + long + "</target>", text, flags=re.S)
open(sys.argv[2], "w", encoding="utf-8").write(text)
PY
  expect_exit 0 "$pelorin" merge talk.pptx long.xlf --out long.pptx
  # The title placeholder shrinks its text on overflow, as its master says.
  expect_exit 1 "$pelorin" qa long.pptx --checks overflow
  grep -Eq '^Slide 1, Title 1: warning, overflow: The text needs [0-9]+ lines, the box holds [0-9]+: it shrinks to [0-9]+% to fit\.' out.txt ||
    { cat out.txt; fail "the overflowing title is not found"; }
  expect_exit 0 "$pelorin" qa pseudo.pptx --checks overflow

  # The HTML report: one page, the slides drawn, the overflowing title outlined on its slide.
  expect_exit 1 "$pelorin" qa long.pptx --format html --out report.html
  grep -Eq '<img alt="Slide 1" src="data:image/(jpeg|png);base64,' report.html || fail "the slide is not drawn into the report"
  grep -q '<a class="box" href="#overflow-slide1-sh1-' report.html || fail "the overflowing box is not outlined"
  ! grep -Eq '(src|href)="(https?:)?//' report.html || fail "the report loads something from elsewhere"
  chrome=$(command -v chromium || command -v chromium-browser || true)
  if [ -n "$chrome" ]; then
    sandbox=(); [ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
    browse() {
      rm -rf "$work/chrome"
      timeout 120 "$chrome" --headless --disable-gpu "${sandbox[@]}" --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync --user-data-dir="$work/chrome" --enable-logging=stderr --v=1 "$@" \
        "file://$work/report.html" 2>chrome.txt >/dev/null || { cat chrome.txt >&2; fail "chromium did not open the report"; }
    }
    browse --dump-dom
    if grep -q ':CONSOLE' chrome.txt; then grep ':CONSOLE' chrome.txt >&2; fail "the report logs to the console"; fi
    browse --window-size=1400,900 --screenshot="$work/report.png"
    # The outline's red (#d11) is in the screenshot: no other part of the page has that colour.
    python3 - report.png <<'PY' || fail "the screenshot shows no outlined box"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
at, chunks, header = 8, b"", None
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    body = data[at + 8:at + 8 + length]
    if kind == b"IHDR": header = struct.unpack(">IIBBBBB", body)
    if kind == b"IDAT": chunks += body
    at += 12 + length
width, height, depth, colour = header[:4]
assert depth == 8 and colour in (2, 6), header
step = 3 if colour == 2 else 4
raw, stride = zlib.decompress(chunks), width * step
previous, red, pos = bytearray(stride), 0, 0
for _ in range(height):
    kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride]); pos += 1 + stride
    for i in range(stride):
        a = line[i - step] if i >= step else 0; b = previous[i]; c = previous[i - step] if i >= step else 0
        if kind == 1: line[i] = (line[i] + a) & 255
        elif kind == 2: line[i] = (line[i] + b) & 255
        elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    red += sum(1 for i in range(0, stride, step) if line[i] > 190 and line[i + 1] < 60 and line[i + 2] < 60)
    previous = line
sys.exit(0 if red > 200 else 1)
PY
  fi

  # A table cell whose German translation grows its row until the table runs past its frame:
  # reported and outlined at the cell. A shorter one grows the row into the room the frame
  # leaves below the table, and is not.
  python3 - talk.xlf cell.xlf short-cell.xlf <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
long = ("Vierteljährliche Überprüfung der Ergebnisse aller Abteilungen mit ausführlicher Darstellung "
        "der Umsatzentwicklung und sämtlicher Kostenpositionen im Vergleich zum Vorjahr")
for out, target in ((sys.argv[2], " ".join([long] * 4)), (sys.argv[3], long)):
    cell = re.sub(r'(<trans-unit id="slide3-sh2-r2c2-p1-s1"[^>]*>\s*<source>.*?</source>)',
                  lambda m: m.group(1) + "<target>" + target + "</target>", text, flags=re.S)
    assert cell != text
    open(out, "w", encoding="utf-8").write(cell)
PY
  expect_exit 0 "$pelorin" merge talk.pptx short-cell.xlf --out short-cell.pptx
  expect_exit 0 "$pelorin" qa short-cell.pptx --checks overflow
  expect_exit 0 "$pelorin" merge talk.pptx cell.xlf --out cell.pptx
  expect_exit 1 "$pelorin" qa cell.pptx --checks overflow
  grep -Eq '^Slide 3, [^:]+, cell 2/2: error, overflow: The text needs [0-9]+ lines, the box holds [0-9]+ \([0-9]+% over\)\.' out.txt ||
    { cat out.txt; fail "the overflowing cell is not found"; }
  expect_exit 1 "$pelorin" qa cell.pptx --format html --out cell.html
  grep -q '<a class="box" href="#overflow-slide3-sh2-r2c2-' cell.html || fail "the overflowing cell is not outlined"
fi
echo "qa: all passed"
