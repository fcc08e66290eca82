#!/usr/bin/env bash
# start DIR PORT: a throwaway PostgreSQL cluster on 127.0.0.1:PORT with the role "clinara"
# (password "clinara-test", may create databases and roles) and the schema template
# "clinara_template". It offers TLS with a self-signed certificate for "localhost" and
# 127.0.0.1, which DIR/root.crt holds for clients that verify it.
# stop DIR: stops it and removes DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
case "$1" in
start)
  dir=$2 port=$3
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
  echo "postgres-test" > "$dir/pw" && chmod 600 "$dir/pw"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir/pw"
  as_pg "$bin/initdb" -D "$dir/data" -U postgres --pwfile="$dir/pw" -A scram-sha-256 \
    --auth-local=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log"
  openssl req -new -x509 -days 7 -nodes -subj "/CN=localhost" \
    -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" \
    -keyout "$dir/server.key" -out "$dir/server.crt" 2>/dev/null
  chmod 600 "$dir/server.key" && cp "$dir/server.crt" "$dir/root.crt" && chmod 644 "$dir/root.crt"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir/server.key" "$dir/server.crt"
  as_pg "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
    -o "-c listen_addresses=127.0.0.1 -p $port -c unix_socket_directories=$dir -c fsync=off \
        -c ssl=on -c ssl_cert_file=$dir/server.crt -c ssl_key_file=$dir/server.key" start >/dev/null
  as_pg psql -h "$dir" -p "$port" -U postgres -d postgres -v ON_ERROR_STOP=1 -q \
    -c "CREATE ROLE clinara LOGIN PASSWORD 'clinara-test' CREATEDB CREATEROLE" \
    -c "CREATE DATABASE clinara_template OWNER clinara"
  ini="$dir/odbc.ini"
  build/tools/clinara-admin write-datasource --file "$ini" --driver "PostgreSQL Unicode" \
    --server 127.0.0.1 --port "$port" --database clinara_template >/dev/null
  ODBCINI="$ini" build/tools/clinara-admin create-schema --user clinara --password clinara-test
  ;;
stop)
  dir=$2
  [ -d "$dir/data" ] && as_pg "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null || true
  rm -rf "$dir"
  ;;
*) echo "usage: $0 start DIR PORT | stop DIR" >&2; exit 2 ;;
esac
