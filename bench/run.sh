#!/usr/bin/env bash
# Loads the benchmark register (once per engine, kept in build/bench) and runs every benchmark
# on SQLite and on a throwaway PostgreSQL cluster. Usage: bench/run.sh [--scale F]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
scale=()
[ "${1:-}" = "--scale" ] && scale=(--scale "$2")
admin=$PWD/build/tools/clinara-admin
data=$PWD/build/bench
mkdir -p "$data"
# The register is loaded again when the tables or indexes the program creates have changed.
stamp=$(cat tests/schema/golden/* | sha256sum | cut -c1-16)
if [ "$(cat "$data/sqlite/loaded" 2>/dev/null)" != "$stamp" ]; then
  rm -rf "$data/sqlite" && mkdir -p "$data/sqlite" && : > "$data/sqlite/Document.db"
  "$admin" write-datasource --file "$data/sqlite/odbc.ini" --driver SQLite3 --database Document.db >/dev/null
  (export ODBCINI=$data/sqlite/odbc.ini; "$admin" create-schema --user "" --password "" && \
   "$admin" load-bench "${scale[@]}" --user "" --password "")
  echo "$stamp" > "$data/sqlite/loaded"
fi
port=${CLINARA_BENCH_PG_PORT:-55439}
dir=$(mktemp -d /tmp/clinara-pgbench.XXXXXX)
trap 'scripts/pg-cluster.sh stop "$dir"' EXIT
scripts/pg-cluster.sh start "$dir" "$port" >/dev/null
"$admin" write-datasource --file "$dir/bench.ini" --driver "PostgreSQL Unicode" --server 127.0.0.1 \
  --port "$port" --database clinara_bench >/dev/null
PGPASSWORD=clinara-test psql -h 127.0.0.1 -p "$port" -U clinara -d postgres -q -c "CREATE DATABASE clinara_bench TEMPLATE clinara_template"
ODBCINI=$dir/bench.ini "$admin" load-bench "${scale[@]}" --user clinara --password clinara-test
# The record-set benchmark goes first: it times the first query after the load.
for b in build/bench/bench_recordset build/bench/bench_grid build/bench/bench_screens build/bench/bench_tree; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$data/sqlite/odbc.ini"
  "$b" "$dir/bench.ini" clinara clinara-test
done
# The program's own start, on a demo clinic of its own.
echo "== bench_start"
build/bench/bench_start "$admin"
