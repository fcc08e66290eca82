#!/usr/bin/env bash
# fuzz.sh [SECONDS]: builds the libFuzzer targets of fuzz/ into build-fuzz/ (clang, ASan, UBSan)
# and runs each for SECONDS (60) on a copy of its seed corpus in fuzz/corpus/. Prints the
# executions and findings per target; inputs that crash are kept in build-fuzz/findings/.
# Exits non-zero when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${FUZZ_BUILD_JOBS:-$(nproc)}
targets=(fuzz_langfile fuzz_localsettings fuzz_datasource fuzz_filtertext)

[ -f build-fuzz/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLINARA_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$jobs" --target "${targets[@]}"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
found=0
summary=()
for t in "${targets[@]}"; do
  name=${t#fuzz_}
  work=build-fuzz/fuzz-run/$name findings=build-fuzz/findings/$name
  rm -rf "$work" && mkdir -p "$work" "$findings"
  # The seeds stay as they are; what the run adds goes to the copy.
  find "fuzz/corpus/$name" -maxdepth 1 -type f ! -name 'crash-*' -exec cp {} "$work/" \;
  log=build-fuzz/fuzz-run/$name.log
  echo "== $t: ${seconds}s"
  status=0
  "build-fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$work" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -n 1)
  [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\).*/\1/p' "$log" | tail -n 1)
  artifacts=$(find "$findings" -type f | sort)
  if [ "$status" -ne 0 ] || [ -n "$artifacts" ]; then
    found=1
    verdict="FINDING (exit $status): ${artifacts//$'\n'/ }"
    grep -m 1 -E 'ERROR: |FINDING: |runtime error: |terminate called' "$log" || true
  else
    verdict="nothing found"
  fi
  summary+=("$(printf '%-20s %10s runs  %s' "$t" "${runs:-?}" "$verdict")")
done
echo
printf '%s\n' "${summary[@]}"
echo "(logs in build-fuzz/fuzz-run/)"
exit "$found"
