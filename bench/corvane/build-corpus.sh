#!/usr/bin/env bash
# Rebuilds the benchmark corpus on a fresh machine from Debian packages: the German gettext
# catalogs of the packages below are downloaded (apt-get download), unpacked (dpkg-deb -x),
# turned back into PO (msgunfmt) and into one English->German TMX (po2tmx, translate-toolkit).
# Usage: build-corpus.sh OUTDIR      writes OUTDIR/corpus.tmx
set -euo pipefail
out=${1:?usage: build-corpus.sh OUTDIR}
mkdir -p "$out"
out=$(cd "$out" && pwd)
packages=(
  iso-codes postgresql-15 git vim-runtime coreutils libc-l10n gcc-12-locales libreoffice-l10n-de
  bash tar findutils grep sed diffutils util-linux-locales apt dpkg debconf-i18n gettext wget
  gnupg-l10n e2fsprogs-l10n binutils-common cpio gawk nano procps psmisc parted sudo man-db kbd
  gdb aptitude-common make bison flex m4 libgtk-3-common libglib2.0-data gimp-data
)
export DEBIAN_FRONTEND=noninteractive
need=()
command -v po2tmx >/dev/null || need+=(translate-toolkit)
command -v msgunfmt >/dev/null || need+=(gettext)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update
  apt-get install -y --no-install-recommends "${need[@]}"
fi
work="$out/work"
rm -rf "$work"
mkdir -p "$work/debs" "$work/root" "$work/po"
(cd "$work/debs" && for p in "${packages[@]}"; do apt-get download "$p" >/dev/null 2>&1 || echo "skipped $p (not in the archive)"; done)
for deb in "$work"/debs/*.deb; do dpkg-deb -x "$deb" "$work/root"; done
# German catalogs, wherever a package keeps them (LibreOffice keeps its own under program/resource).
n=0
while IFS= read -r -d '' mo; do
  n=$((n + 1))
  msgunfmt --no-wrap "$mo" -o "$work/po/$n-$(basename "$mo" .mo).po" 2>/dev/null || true
done < <(find "$work/root" -path '*/de/LC_MESSAGES/*.mo' -print0)
echo "catalogs: $n"
po2tmx --progress=none -l de -i "$work/po" -o "$out/corpus.tmx"
grep -c '<tu>' "$out/corpus.tmx" | sed 's/^/translation units: /'
rm -rf "$work"
