#!/usr/bin/env bash
# XLIFF out and back in on decks other programs wrote: extract (1.2 and 2.1), translate with
# translate-toolkit (pretranslate from an earlier translation and a TMX; xliff2po and po2xliff)
# or by script, merge, and check the merged deck run by run against the original, open it in
# LibreOffice, and put the sources back. Refusals leave no file behind.
# Usage: xliff-round-trip.sh PELORIN DECK...
set -euo pipefail
pelorin=$1; shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
cd "$work"
fail() { echo "FAILED: $*" >&2; exit 1; }
expect_exit() {
  local want=$1; shift
  set +e; "$@" >out.txt 2>err.txt; local got=$?; set -e
  [ "$got" -eq "$want" ] || { cat out.txt err.txt >&2; fail "$* exited $got, not $want"; }
}
have() { command -v "$1" >/dev/null 2>&1; }

# Fills every unit's target with its source, the text swapped in case and the codes kept.
cat > translate.py <<'PY'
import re, sys
path, version = sys.argv[1], sys.argv[2]
text = open(path, encoding="utf-8").read()
def swapped(markup):
    return "".join(part if part.startswith("<") or part.startswith("&") else part.swapcase()
                   for part in re.split(r"(<[^>]*>|&[^;]*;)", markup))
if version == "1.2":
    text = re.sub(r"(<source>(.*?)</source>)", lambda m: m.group(1) + "<target>" + swapped(m.group(2)) + "</target>", text, flags=re.S)
else:
    text = re.sub(r'(<segment id="seg">\s*<source xml:space="preserve">(.*?)</source>)',
                  lambda m: m.group(1) + '<target xml:space="preserve">' + swapped(m.group(2)) + "</target>", text, flags=re.S)
open(path, "w", encoding="utf-8").write(text)
PY
# Compares two `text --json` listings paragraph by paragraph: the same formatting run by run
# (neighbours of one format joined), the text the same or, with "swapped", swapped in case
# wherever a unit was translated.
cat > compare.py <<'PY'
import json, sys
original, merged, mode = json.load(open(sys.argv[1])), json.load(open(sys.argv[2])), sys.argv[3]
def runs(paragraph):
    out = []
    for run in paragraph["runs"]:
        key = {k: v for k, v in run.items() if k != "text"}
        if out and out[-1][0] == key: out[-1][1] += run["text"]
        else: out.append([key, run["text"]])
    return out
assert len(original) == len(merged), "paragraph count %d vs %d" % (len(original), len(merged))
changed = 0
for a, b in zip(original, merged):
    ra, rb = runs(a), runs(b)
    assert [k for k, _ in ra] == [k for k, _ in rb], "formatting differs in %r: %r vs %r" % (a["text"], ra, rb)
    for (_, ta), (_, tb) in zip(ra, rb):
        if mode == "same" or ta == tb:
            assert ta == tb, "%r became %r" % (ta, tb)
        else:
            assert tb == ta.swapcase(), "%r became %r" % (ta, tb)
            changed += 1
if mode == "swapped": assert changed > 0, "nothing was translated"
print(changed)
PY

# Compares two decks run by run as their files state them: every paragraph's runs (neighbours
# that differ only in language and spelling marks joined) have the same kind and signature
# (every property, links by their targets and tips, fields by their type) and text the same or
# swapped in case; the changed runs are marked with LANGUAGE, their paragraphs read from right
# to left with "rtl" and from left to right with "ltr"; each further argument is found in the
# signature of a run of a translated paragraph.
cat > signatures.py <<'PY'
import re, sys, zipfile
import xml.etree.ElementTree as ET
A = "{http://schemas.openxmlformats.org/drawingml/2006/main}"
R = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"
UNSEEN = {"lang", "err", "dirty", "noProof", "smtClean"}
def local(tag): return tag.rsplit("}", 1)[-1]
def targets(parts, name):
    rels = re.sub(r"([^/]+)$", r"_rels/\1.rels", name)
    if rels not in parts: return {}
    return {r.get("Id"): r.get("Target") + " " + (r.get("TargetMode") or "") for r in ET.fromstring(parts[rels])}
def signature(element, links):
    if element is None: return ""
    attributes = sorted(("target=" + links.get(v, "?")) if k == R + "id" else local(k) + "=" + v
                        for k, v in element.attrib.items() if local(k) not in UNSEEN)
    return local(element.tag) + "(" + " ".join(attributes) + "".join(signature(c, links) for c in element) + ")"
def paragraphs(path):
    deck = zipfile.ZipFile(path)
    parts = {n: deck.read(n) for n in deck.namelist()}
    out = {}
    for name, data in sorted(parts.items()):
        if not re.match(r"ppt/.*\.xml$", name) or "_rels" in name or name.startswith("ppt/tags/"): continue
        links = targets(parts, name)
        for p in ET.fromstring(data).iter(A + "p"):
            runs = []
            for run in p:
                kind = local(run.tag)
                if kind not in ("r", "fld", "br"): continue
                props = run.find(A + "rPr")
                # A run without properties is one with empty ones: a merged run needs them for its language.
                if props is None: props = ET.Element(A + "rPr")
                sig = "" if kind == "br" else signature(props, links) + (" type=" + run.get("type") if kind == "fld" else "")
                text = run.findtext(A + "t") or ""
                language = props.get("lang", "") if props is not None else ""
                if kind == "r" and runs and runs[-1][0] == "r" and runs[-1][1] == sig:
                    runs[-1][2] += text
                    continue
                runs.append([kind, sig, text, language])
            ppr = p.find(A + "pPr")
            out.setdefault(name, []).append((runs, ppr is not None and ppr.get("rtl") in ("1", "true")))
    return out
original, merged, language, direction = paragraphs(sys.argv[1]), paragraphs(sys.argv[2]), sys.argv[3], sys.argv[4]
changed, seen = 0, set()
for part, paras in original.items():
    assert len(merged.get(part, [])) == len(paras), "%s: paragraph count differs" % part
    for (before, _), (after, after_rtl) in zip(paras, merged[part]):
        assert [r[:2] for r in before] == [r[:2] for r in after], "%s: runs differ:\n%r\n%r" % (part, before, after)
        changed_here = False
        for b, a in zip(before, after):
            if a[2] == b[2]: continue
            assert a[2] == b[2].swapcase(), "%s: %r became %r" % (part, b[2], a[2])
            assert a[3] == language, "%s: %r is marked %r, not %r" % (part, a[2], a[3], language)
            changed, changed_here = changed + 1, True
        if changed_here:
            seen.update(r[1] for r in after)
            assert after_rtl == (direction == "rtl"), "%s: the paragraph of %r does not read %s" % (part, after, direction)
assert changed > 0, "nothing was translated"
for wanted in sys.argv[5:]:
    assert any(wanted in s for s in seen), "no translated run has %s" % wanted
print(changed)
PY

decks=()
for deck in "$@"; do
  name=$(basename "$deck" .pptx)
  cp "$deck" "$name.pptx"
  decks+=("$name")
  "$pelorin" text --json "$name.pptx" > "$name.json"

  for version in 1.2 2.1; do
    expect_exit 0 "$pelorin" extract "$name.pptx" --xliff "$version" --out "$name-$version.xlf"
    # No targets: the deck comes back as it was.
    expect_exit 0 "$pelorin" merge "$name.pptx" "$name-$version.xlf" --out "$name-none-$version.pptx"
    "$pelorin" text --json "$name-none-$version.pptx" > none.json
    python3 compare.py "$name.json" none.json same >/dev/null || fail "$name $version: a merge without targets changed the deck"
    # Every unit translated: the text changed, the formatting run by run as the source's.
    cp "$name-$version.xlf" "$name-done-$version.xlf"
    python3 translate.py "$name-done-$version.xlf" "$version"
    expect_exit 0 "$pelorin" merge "$name.pptx" "$name-done-$version.xlf" --out "$name-merged-$version.pptx"
    "$pelorin" text --json "$name-merged-$version.pptx" > merged.json
    python3 compare.py "$name.json" merged.json swapped >/dev/null || fail "$name $version: the merged deck differs"
    # With a target language (one written from right to left too), run by run in the file.
    for language in de-DE ar-EG; do
      if [ "$version" = 1.2 ]; then
        sed "s/source-language=\"[^\"]*\"/& target-language=\"$language\"/" "$name-done-$version.xlf" > lang.xlf
      else
        sed "s/srcLang=\"[^\"]*\"/& trgLang=\"$language\"/" "$name-done-$version.xlf" > lang.xlf
      fi
      expect_exit 0 "$pelorin" merge "$name.pptx" lang.xlf --out "$name-$language-$version.pptx"
      direction=ltr; [ "$language" = ar-EG ] && direction=rtl
      wanted=(); [ "$name" = impress-marks ] && wanted=(hlinkClick strike= cap= spc= baseline= highlight type=slidenum)
      python3 signatures.py "$name.pptx" "$name-$language-$version.pptx" "$language" "$direction" "${wanted[@]}" > sig.txt 2>&1 \
        || { cat sig.txt >&2; fail "$name $version $language: the merged deck's runs differ from the original's"; }
    done
    # The sources were kept: restoring gives back the original.
    expect_exit 0 "$pelorin" restore "$name-merged-$version.pptx" restored.pptx
    "$pelorin" text --json restored.pptx > restored.json
    python3 compare.py "$name.json" restored.json same >/dev/null || fail "$name $version: restoring did not give back the deck"
  done

  if have pretranslate; then
    # The earlier translation is the template, all but its first unit translated; the TMX
    # offers a match for that one, which comes as an alternative and is not merged.
    first=$(grep -m1 -o '<source>[A-Za-z ]*</source>' "$name-1.2.xlf" | sed 's/<[^>]*>//g')
    sed "0,/<target>[^<]*<\/target>/s///" "$name-done-1.2.xlf" > template.xlf
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<tmx version="1.4"><header creationtool="t" creationtoolversion="1" segtype="sentence" o-tmf="t" adminlang="en" srclang="en-US" datatype="plaintext"/><body><tu><tuv xml:lang="en-US"><seg>%s</seg></tuv><tuv xml:lang="de-DE"><seg>Aus dem Speicher</seg></tuv></tu></body></tmx>\n' "$first" > memory.tmx
    pretranslate --tm=memory.tmx -t template.xlf -i "$name-1.2.xlf" -o pretranslated.xlf >/dev/null 2>&1
    grep -q '<alt-trans' pretranslated.xlf || fail "$name: pretranslate offered no match from the TMX"
    expect_exit 0 "$pelorin" merge "$name.pptx" pretranslated.xlf --out "$name-pretranslated.pptx"
    "$pelorin" text --json "$name-pretranslated.pptx" > merged.json
    python3 compare.py "$name.json" merged.json swapped >/dev/null || fail "$name: the pretranslated deck differs"
  fi
  if have xliff2po && have po2xliff; then
    # Through PO the codes and ids are lost; the place survives as the unit's location.
    xliff2po "$name-1.2.xlf" "$name.po" >/dev/null 2>&1
    python3 - "$name.po" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
text = re.sub(r'msgid "(.+)"\nmsgstr ""', lambda m: 'msgid "%s"\nmsgstr "%s"' % (m.group(1), "PO " + m.group(1)), text)
open(sys.argv[1], "w", encoding="utf-8").write(text)
PY
    po2xliff "$name.po" from-po.xlf >/dev/null 2>&1
    expect_exit 0 "$pelorin" merge "$name.pptx" from-po.xlf --out "$name-po.pptx"
    grep -q "^[1-9][0-9]* targets\? merged" out.txt || { cat out.txt >&2; fail "$name: nothing came back through PO"; }
    "$pelorin" text "$name-po.pptx" | grep -q "PO " || fail "$name: the PO translations are not in the deck"
  fi
  cmp -s "$deck" "$name.pptx" || fail "$name: a merge changed the deck itself"
done

# A chart's series and category names and the alternative texts of the chart and a text box
# are offered; the names come back in the chart's caches and in its embedded workbook's cells,
# which LibreOffice Calc shows, the alternative texts in their attributes; the sources put back
# restore them.
for name in "${decks[@]}"; do
  [ "$name" = chart-sales ] || continue
  workbook=ppt/embeddings/Microsoft_Excel_Worksheet1.xlsx
  cells() {  # the workbook of deck $1 as Calc shows it, one line
    rm -rf cells && mkdir cells && unzip -p "$1" "$workbook" > cells/book.xlsx
    # Comma-separated, quoted with ", in UTF-8 (76).
    soffice --headless "-env:UserInstallation=file://$work/profile" --convert-to "csv:Text - txt - csv (StarCalc):44,34,76" \
      --outdir cells cells/book.xlsx > cells/log 2>&1
    [ -s cells/book.csv ] || { cat cells/log >&2; fail "LibreOffice Calc did not open the workbook of $1"; }
    tr '\n' '|' < cells/book.csv
  }
  "$pelorin" text "$name.pptx" > chart-text.txt
  for text in Sales "Free Users" "Paid Users" North South West "User chart" "Users by region and plan" "A note on the figures"; do
    grep -q "	$text$" chart-text.txt || fail "$name: \"$text\" is not offered"
  done
  for merged in "$name-merged-1.2.pptx" "$name-merged-2.1.pptx"; do
    unzip -p "$merged" ppt/charts/chart1.xml | grep -q '<c:v>fREE uSERS</c:v>' || fail "$merged: the chart's cache keeps the series name"
    unzip -p "$merged" ppt/slides/slide1.xml > merged-slide.xml
    grep -q 'descr="uSERS BY REGION AND PLAN" title="uSER CHART"' merged-slide.xml && grep -q 'descr="a NOTE ON THE FIGURES"' merged-slide.xml \
      || fail "$merged: the alternative texts keep their source"
    if have soffice; then
      [ "$(cells "$merged")" = ",fREE uSERS,pAID uSERS|nORTH,120,40|sOUTH,95,35|wEST,60,22|" ] \
        || fail "$merged: the workbook shows $(cells "$merged")"
    fi
  done
  expect_exit 0 "$pelorin" pseudo "$name.pptx" chart-pseudo.pptx
  "$pelorin" text chart-pseudo.pptx | grep -q "	\[Ƒŕéé Úšéŕš\]$" || fail "$name: pseudo left the series name"
  expect_exit 0 "$pelorin" restore chart-pseudo.pptx chart-restored.pptx
  "$pelorin" text chart-restored.pptx | diff - chart-text.txt >/dev/null || fail "$name: restoring did not give back the chart's names"
  if have soffice; then
    [ "$(cells chart-pseudo.pptx)" = ",[Ƒŕéé Úšéŕš],[Ṗáíð Úšéŕš]|[Ñóŕŧĥ],120,40|[Šóúŧĥ],95,35|[Ŵéšŧ],60,22|" ] \
      || fail "pseudo: the workbook shows $(cells chart-pseudo.pptx)"
    [ "$(cells chart-restored.pptx)" = ",Free Users,Paid Users|North,120,40|South,95,35|West,60,22|" ] \
      || fail "restored: the workbook shows $(cells chart-restored.pptx)"
  fi
done

# Layout and master placeholders that set the same properties differently: each run shows the
# nearer one's, and still does after a merge, its bullet left to the layout.
for name in "${decks[@]}"; do
  [ "$name" = layered-formats ] || continue
  for listing in "$name.json" "$name-merged-1.2.pptx"; do
    [ "${listing%.pptx}" = "$listing" ] || { "$pelorin" text --json "$listing" > listing.json; listing=listing.json; }
    python3 - "$listing" <<'PY' || fail "$name: a run does not show its nearest placeholder's format ($listing)"
import json, sys
runs = [p["runs"][0] for p in json.load(open(sys.argv[1])) if p["place"] == "slide 1"]
shown = [(r["font"], r["size"], r["bold"], r["italic"], r["colour"]) for r in runs]
assert shown == [("Layout Title Font", 36, True, True, "#CC0000"), ("Layout Body Font", 20, True, True, "#CC0000"),
                 ("Master Second Font", 11, True, False, "#0000AA"), ("Style Third Font", 24, False, False, "#884400")], shown
PY
  done
  unzip -p "$name-merged-1.2.pptx" ppt/slides/slide1.xml | grep -q buChar && fail "$name: the merge gave a paragraph a bullet of its own"
done

# Runs that differ only in what a reader cannot see (language and spelling marks, the "dirty"
# and smart-tag flags) make no codes: the first deck's first run cut into three such runs.
python3 - "${decks[0]}.pptx" soup.pptx <<'PY'
import re, sys, zipfile
source, target = zipfile.ZipFile(sys.argv[1]), zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED)
done = False
for item in source.infolist():
    data = source.read(item.filename)
    if not done and re.match(r"ppt/slides/slide\d+\.xml$", item.filename):
        text = data.decode("utf-8")
        run = re.search(r"<a:r><a:rPr ?/><a:t>([^<]{6,})</a:t></a:r>", text)
        if run:
            words = run.group(1)
            third = len(words) // 3
            soup = ('<a:r><a:rPr lang="en-US" dirty="0"/><a:t>%s</a:t></a:r><a:r><a:rPr lang="en-GB" err="1"/><a:t>%s</a:t></a:r>'
                    '<a:r><a:rPr lang="en-US" smtClean="0"/><a:t>%s</a:t></a:r>') % (words[:third], words[third:2 * third], words[2 * third:])
            data = text.replace(run.group(0), soup, 1).encode("utf-8")
            done = True
    target.writestr(item, data)
target.close()
assert done, "no run to cut"
PY
expect_exit 0 "$pelorin" extract soup.pptx --out soup.xlf
expect_exit 0 "$pelorin" extract "${decks[0]}.pptx" --out plain.xlf
diff <(grep '<source>' soup.xlf) <(grep '<source>' plain.xlf) >/dev/null || fail "invisible differences between runs made codes"

# What is not offered, and why: prompts, layouts beyond the sequence; alternative texts are offered.
python3 - "${decks[0]}.pptx" described.pptx <<'PY'
import re, sys, zipfile
source, target = zipfile.ZipFile(sys.argv[1]), zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED)
for item in source.infolist():
    data = source.read(item.filename)
    if item.filename == "ppt/slides/slide1.xml":
        data = re.sub(rb'<p:cNvPr id="(\d+)" name="([^"]+)"', rb'<p:cNvPr id="\1" name="\2" descr="A described shape"', data, count=1)
    target.writestr(item, data)
target.close()
PY
expect_exit 0 "$pelorin" text --coverage described.pptx
grep -q "A described shape" out.txt && { cat out.txt >&2; fail "coverage lists an alternative text that is offered"; }
"$pelorin" text described.pptx | grep -q "	A described shape$" || fail "the alternative text is not offered"
grep -q "the prompt of an empty placeholder: never offered" out.txt || { cat out.txt >&2; fail "coverage does not list the prompts"; }
for name in "${decks[@]}"; do
  "$pelorin" text --coverage "$name.pptx" > coverage.txt
  unzip -p "$name.pptx" 'ppt/slideLayouts/*.xml' > layouts.xml
  if grep -q '<a:t>Footer</a:t>' layouts.xml; then
    echo "$name" >> layouts-checked.txt
    grep -q "not in the translation sequence" coverage.txt && { cat coverage.txt >&2; fail "$name: coverage lists layouts that are offered"; }
    "$pelorin" text "$name.pptx" | grep -q "^layout .*	Footer$" || fail "$name: a layout's footer is not offered"
  fi
done
[ -s layouts-checked.txt ] || fail "no deck has text on a layout beyond the title-slide layout to check with"

# The texts of every layout and of a second slide master are offered, in the slide master's
# place in the sequence, and never their prompts; the targets come back into the layouts' and
# masters' own parts, pseudo and restore reach them, and LibreOffice shows them on its masters.
for name in "${decks[@]}"; do
  [ "$name" = layout-texts ] || continue
  "$pelorin" text "$name.pptx" | cut -f2 > layout-text.txt
  printf '%s\n' "Quarterly results" "Appendix" "Made with the main master" "Internal use only" "Please do not forward" \
    "Company footer" "A new chapter" "Draft for review" "Second opening" "Opening words" | diff - layout-text.txt \
    || fail "$name: the layouts' and masters' texts are not offered in the sequence's order"
  expect_exit 0 "$pelorin" text --coverage "$name.pptx"
  grep -q "not in the translation sequence" out.txt && { cat out.txt >&2; fail "$name: coverage lists offered layouts"; }
  [ "$(grep -c "the prompt of an empty placeholder" out.txt)" = 7 ] || { cat out.txt >&2; fail "$name: the prompts are not all listed"; }
  grep -o 'id="[^"]*"' "$name-1.2.xlf" | grep -q '^id="layout4-sh2-p1-s1"$' || fail "$name: no unit id for the second master's layout"
  grep -q '<note>Slide Master 2 · Draft Mark</note>' "$name-1.2.xlf" || fail "$name: the second master's unit has no note"
  for merged in "$name-merged-1.2.pptx" "$name-merged-2.1.pptx"; do
    unzip -p "$merged" ppt/slideLayouts/slideLayout2.xml | grep -q '<a:t>iNTERNAL USE ONLY</a:t>' || fail "$merged: the layout keeps its text"
    unzip -p "$merged" ppt/slideMasters/slideMaster2.xml | grep -q '<a:t>dRAFT FOR REVIEW</a:t>' || fail "$merged: the second master keeps its text"
    unzip -p "$merged" ppt/slideLayouts/slideLayout2.xml | grep -q '<a:t>Click to edit Master title style</a:t>' \
      || fail "$merged: a prompt was translated"
  done
  expect_exit 0 "$pelorin" pseudo "$name.pptx" layout-pseudo.pptx
  unzip -p layout-pseudo.pptx ppt/slideLayouts/slideLayout3.xml > pseudo-layout.xml
  grep -q '<a:t>\[Á ñéŵ çĥáṗŧéŕ\]</a:t>' pseudo-layout.xml || fail "$name: pseudo left the layout's text"
  grep -q '<a:t>Click to edit Master title style</a:t>' pseudo-layout.xml || fail "$name: pseudo changed a prompt"
  expect_exit 0 "$pelorin" restore layout-pseudo.pptx layout-restored.pptx
  "$pelorin" text layout-restored.pptx | cut -f2 | diff - layout-text.txt >/dev/null || fail "$name: restoring did not give back the layouts' texts"
  if have soffice; then
    rm -rf layout-odp
    soffice --headless "-env:UserInstallation=file://$work/profile" --convert-to odp --outdir layout-odp "$name-merged-1.2.pptx" layout-pseudo.pptx \
      > soffice.log 2>&1 || { cat soffice.log >&2; fail "LibreOffice failed on the layouts' deck"; }
    unzip -p "layout-odp/$name-merged-1.2.odp" styles.xml | grep -q 'dRAFT FOR REVIEW' \
      || fail "LibreOffice shows the second master without its target"
    [ -s layout-odp/layout-pseudo.odp ] || fail "LibreOffice did not open the pseudo-translated layouts' deck"
  fi
done

# Refusals: the other deck, a document type, a unit named twice. Nothing is written.
if [ ${#decks[@]} -ge 2 ]; then
  expect_exit 1 "$pelorin" merge "${decks[1]}.pptx" "${decks[0]}-done-1.2.xlf" --out wrong.pptx
  grep -q "nothing was written" err.txt || fail "a merge into another deck did not say it wrote nothing"
  [ ! -e wrong.pptx ] || fail "a refused merge wrote a file"
  echo kept > existing.pptx
  expect_exit 1 "$pelorin" merge "${decks[1]}.pptx" "${decks[0]}-done-1.2.xlf" --out existing.pptx
  [ "$(cat existing.pptx)" = kept ] || fail "a refused merge changed the file it would have written"
  expect_exit 0 "$pelorin" merge "${decks[1]}.pptx" "${decks[0]}-done-1.2.xlf" --out partial.pptx --partial
  grep -q "left out" err.txt || fail "a partial merge did not list what it left out"
fi
sed 's/<?xml version="1.0" encoding="UTF-8"?>/&<!DOCTYPE xliff [<!ENTITY a "a">]>/' "${decks[0]}-done-1.2.xlf" > hostile.xlf
expect_exit 1 "$pelorin" merge "${decks[0]}.pptx" hostile.xlf --out hostile.pptx
grep -q "document type" err.txt && [ ! -e hostile.pptx ] || { cat err.txt >&2; fail "a document type was not refused"; }
python3 - "${decks[0]}-done-1.2.xlf" twice.xlf <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
unit = re.search(r"      <trans-unit .*?</trans-unit>\n", text, re.S).group(0)
open(sys.argv[2], "w", encoding="utf-8").write(text.replace(unit, unit + unit, 1))
PY
expect_exit 1 "$pelorin" merge "${decks[0]}.pptx" twice.xlf --out twice.pptx
grep -q "more than one unit" err.txt && [ ! -e twice.pptx ] || { cat err.txt >&2; fail "a unit named twice was not refused"; }
expect_exit 2 "$pelorin" merge "${decks[0]}.pptx" twice.xlf --out "${decks[0]}.pptx"

# LibreOffice opens every merged deck and shows the targets.
if have soffice; then
  soffice --headless "-env:UserInstallation=file://$work/profile" --convert-to odp --outdir odp ./*-merged-*.pptx \
    > soffice.log 2>&1 || { cat soffice.log >&2; fail "LibreOffice failed"; }
  for merged in ./*-merged-*.pptx; do
    odp=odp/$(basename "$merged" .pptx).odp
    [ -s "$odp" ] || { cat soffice.log >&2; fail "LibreOffice did not open $merged"; }
  done
  python3 - odp/*.odp <<'PY'
import sys, zipfile
for path in sys.argv[1:]:
    content = zipfile.ZipFile(path).read("content.xml").decode("utf-8")
    assert any(word in content for word in ("qUARTERLY", "fIRST", "rEVENUE", "mARKS", "lAYERS", "uSERS")), path + " shows no target"
PY
fi
echo "XLIFF round trip: ok"
