#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL cluster on loopback, runs every
# test on SQLite and on PostgreSQL, and stops the cluster.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
port=${CLINARA_TEST_PG_PORT:-55433}
dir=$(mktemp -d /tmp/clinara-pg.XXXXXX)
trap 'scripts/pg-cluster.sh stop "$dir"' EXIT
scripts/pg-cluster.sh start "$dir" "$port"
export CLINARA_TEST_PG_HOST=127.0.0.1 CLINARA_TEST_PG_PORT=$port
export CLINARA_TEST_PG_USER=clinara CLINARA_TEST_PG_PASSWORD=clinara-test CLINARA_TEST_PG_ROOTCERT=$dir/root.crt
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
