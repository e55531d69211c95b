#!/usr/bin/env bash
# Measures a memory shared by processes, on a file and on a PostgreSQL server, side by side:
# import throughput, search p50/p99 (with the check for other processes' writes that every
# search makes), that check alone, and the delay until another process's store is found.
# Starts a server of its own in WORK_DIR (as nobody when run as root) and stops it at the end.
# Usage: run-shared-benchmark.sh BUILD_DIR WORK_DIR [UNITS]
#   WORK_DIR holds memory-UNITS.tmx and queries.tsv from a run-benchmark.sh / corvane_bench run.
set -euo pipefail
build=$(cd "${1:?usage: run-shared-benchmark.sh BUILD_DIR WORK_DIR [UNITS]}" && pwd)
work=$(cd "${2:?usage: run-shared-benchmark.sh BUILD_DIR WORK_DIR [UNITS]}" && pwd)
units=${3:-100000}
bench=$build/bin/corvane_shared_bench
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
[ -x "$bin/initdb" ] || { echo "no PostgreSQL server binaries: install postgresql" >&2; exit 1; }
server=$(mktemp -d "$work/pg-XXXXXX")
as_server=()
if [ "$(id -u)" = 0 ]; then
  chown nobody: "$server"
  as_server=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
"${as_server[@]}" "$bin/initdb" -D "$server/data" -U corvane_admin --auth=trust --encoding=UTF8 --locale=C > "$server/initdb.log"
"${as_server[@]}" "$bin/pg_ctl" -D "$server/data" -l "$server/server.log" -o "-k $server -c listen_addresses=" -w start > /dev/null
trap '"${as_server[@]}" "$bin/pg_ctl" -D "$server/data" -m fast -w stop > /dev/null; rm -rf "$server"' EXIT
"$bin/psql" -h "$server" -U corvane_admin -d postgres -qc "CREATE DATABASE shared_bench"
rm -f "$work/shared-$units.cvm" "$work/shared-$units.cvm-wal" "$work/shared-$units.cvm-shm"
# Two cores: the searching process and the one that stores.
taskset -c 1,2 "$bench" measure "$work/shared-$units.cvm" "$work/memory-$units.tmx" "$work/queries.tsv" > "$work/shared-file.json"
taskset -c 1,2 "$bench" measure "host=$server dbname=shared_bench user=corvane_admin" "$work/memory-$units.tmx" \
  "$work/queries.tsv" > "$work/shared-server.json"
echo "file:   $(cat "$work/shared-file.json")"
echo "server: $(cat "$work/shared-server.json")"
