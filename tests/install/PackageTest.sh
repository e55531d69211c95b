#!/usr/bin/env bash
# Builds the Debian packages with CPack and checks them: lintian finds no error, the
# dependencies come from the binaries, and only the server store's package needs libpq.
# Usage: PackageTest.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.txt" 2>&1 || fail "cpack: $(cat "$work/cpack.txt")"
main=$(ls "$work"/pelorin_*.deb)
server=$(ls "$work"/pelorin-postgresql_*.deb)

depends=$(dpkg-deb -f "$main" Depends)
grep -q "libc6" <<<"$depends" || fail "pelorin's dependencies are not computed: $depends"
grep -q "libqt6widgets6" <<<"$depends" || fail "pelorin does not depend on Qt: $depends"
if grep -q "libpq" <<<"$depends"; then fail "pelorin needs libpq: $depends"; fi
serverDepends=$(dpkg-deb -f "$server" Depends)
grep -q "libpq5" <<<"$serverDepends" || fail "pelorin-postgresql does not depend on libpq5: $serverDepends"
grep -q "pelorin (= " <<<"$serverDepends" || fail "pelorin-postgresql does not depend on pelorin: $serverDepends"
grep -q "usr/lib/pelorin/libcorvane_pg.so" <<<"$(dpkg-deb -c "$server")" || fail "the server store is not in pelorin-postgresql"
if grep -q "libcorvane_pg.so" <<<"$(dpkg-deb -c "$main")"; then fail "the server store is in pelorin"; fi
# The desktop's databases follow through their own packages' triggers: no maintainer script
# calls them (CPack's own scripts call ldconfig and nothing else).
for deb in "$main" "$server"; do
  rm -rf "$work/control"
  dpkg-deb -e "$deb" "$work/control"
  for script in "$work"/control/{pre,post}{inst,rm}; do
    [ -e "$script" ] || continue
    if grep -Ev '^(#!/bin/sh|set -e|if \[ "\$1" = "(configure|remove)" \]; then|\s*ldconfig|fi|)$' "$script"; then
      fail "$deb: $(basename "$script") does more than CPack's ldconfig call"
    fi
  done
done

if command -v lintian >/dev/null; then
  lintian --fail-on error --no-tag-display-limit "$main" "$server" >"$work/lintian.txt" 2>&1 ||
    fail "lintian: $(cat "$work/lintian.txt")"
else
  fail "lintian is not installed (scripts/setup installs it)"
fi
echo "packages: ok"
