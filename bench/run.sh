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
# The demo clinic, beside which the screens' opening times are printed.
if [ "$(cat "$data/demo/loaded" 2>/dev/null)" != "$stamp" ]; then
  rm -rf "$data/demo" && mkdir -p "$data/demo" && : > "$data/demo/Document.db"
  "$admin" write-datasource --file "$data/demo/odbc.ini" --driver SQLite3 --database Document.db >/dev/null
  (export ODBCINI=$data/demo/odbc.ini; "$admin" create-schema --user "" --password "" && \
   "$admin" load-demo --user "" --password "")
  echo "$stamp" > "$data/demo/loaded"
fi
port=${CLINARA_BENCH_PG_PORT:-55439}
dir=$(mktemp -d /tmp/clinara-pgbench.XXXXXX)
trap 'scripts/pg-cluster.sh stop "$dir"' EXIT
scripts/pg-cluster.sh start "$dir" "$port" >/dev/null
"$admin" write-datasource --file "$dir/bench.ini" --driver "PostgreSQL Unicode" --server 127.0.0.1 \
  --port "$port" --database clinara_bench >/dev/null
PGPASSWORD=clinara-test psql -h 127.0.0.1 -p "$port" -U clinara -d postgres -q -c "CREATE DATABASE clinara_bench TEMPLATE clinara_template"
ODBCINI=$dir/bench.ini "$admin" load-bench "${scale[@]}" --user clinara --password clinara-test
"$admin" write-datasource --file "$dir/demo.ini" --driver "PostgreSQL Unicode" --server 127.0.0.1 \
  --port "$port" --database clinara_demo >/dev/null
PGPASSWORD=clinara-test psql -h 127.0.0.1 -p "$port" -U clinara -d postgres -q -c "CREATE DATABASE clinara_demo TEMPLATE clinara_template"
ODBCINI=$dir/demo.ini "$admin" load-demo --user clinara --password clinara-test
# The record-set benchmark goes first: it times the first query after the load.
for b in build/bench/bench_recordset build/bench/bench_grid build/bench/bench_screens build/bench/bench_tree; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  CLINARA_BENCH_DEMO_INI=$data/demo/odbc.ini "$b" "$data/sqlite/odbc.ini"
  CLINARA_BENCH_DEMO_INI=$dir/demo.ini "$b" "$dir/bench.ini" clinara clinara-test
done
# The program's own start, on a demo clinic of its own.
echo "== bench_start"
build/bench/bench_start "$admin"
