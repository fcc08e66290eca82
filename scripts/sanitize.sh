#!/usr/bin/env bash
# sanitize.sh [CTEST ARGS...]: builds everything with gcc, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs every test there as scripts/test.sh does,
# against a throwaway PostgreSQL cluster of its own (port CLINARA_SANITIZE_PG_PORT, 55477).
# SANITIZE_BUILD_JOBS limits the build's jobs; ASAN_OPTIONS, when set, is used as given.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${SANITIZE_BUILD_JOBS:-$(nproc)}
[ -f build-asan/build.ninja ] || CC=gcc CXX=g++ cmake -S . -B build-asan -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLINARA_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}

port=${CLINARA_SANITIZE_PG_PORT:-55477}
dir=$(mktemp -d /tmp/clinara-pg-asan.XXXXXX)
# pg-cluster.sh sets the cluster up with build/tools/clinara-admin; it is given a tree of its own
# whose build/ is build-asan/, so the sanitized tools do it and build/ is left to its owner.
shim=$(mktemp -d /tmp/clinara-asan-tree.XXXXXX)
mkdir "$shim/scripts"
ln -s "$root/scripts/pg-cluster.sh" "$shim/scripts/pg-cluster.sh"
ln -s "$root/build-asan" "$shim/build"
trap '"$shim/scripts/pg-cluster.sh" stop "$dir"; rm -rf "$shim"' EXIT
"$shim/scripts/pg-cluster.sh" start "$dir" "$port"
export CLINARA_TEST_PG_HOST=127.0.0.1 CLINARA_TEST_PG_PORT=$port
export CLINARA_TEST_PG_USER=clinara CLINARA_TEST_PG_PASSWORD=clinara-test CLINARA_TEST_PG_ROOTCERT=$dir/root.crt
ctest --test-dir build-asan --output-on-failure -j"$jobs" "$@"
