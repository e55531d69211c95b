#!/usr/bin/env bash
# Makes the kept .pptx fixtures again from their sources beside this script (needs pandoc,
# LibreOffice Impress and Python). The tests check the texts they expect, so look at a diff
# before keeping files that a newer writer made.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pandoc "$here/pandoc-talk.md" -o "$here/pandoc-talk.pptx"
for deck in impress-talk impress-marks; do
  soffice --headless "-env:UserInstallation=file://$work/profile" --convert-to pptx --outdir "$work" "$here/$deck.fodp" >/dev/null
  # soffice answers 0 even when it converted nothing.
  test -s "$work/$deck.pptx"
  mv "$work/$deck.pptx" "$here/$deck.pptx"
done
python3 "$here/layered-formats.py" "$here/layered-formats.pptx"
python3 "$here/chart-sales.py" "$here/chart-sales.pptx"
python3 "$here/layout-texts.py" "$here/layout-texts.pptx"
python3 "$here/overflow-layouts.py" "$here/overflow-layouts.pptx"
