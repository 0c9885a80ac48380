#!/bin/sh
# Builds the fuzz targets (the preset "fuzz", with clang++) into BUILD and runs each for SECONDS,
# starting from the seeds in corpus/. Any broken property or sanitizer report fails the run and
# keeps the input that caused it in BUILD/artifacts.
# Usage: fuzz/run.sh BUILD [SECONDS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$1
seconds=${2:-20}

# A folder configured before from another source folder cannot be configured again.
grep -qsx "CMAKE_HOME_DIRECTORY:INTERNAL=$(dirname "$here")" "$build/CMakeCache.txt" ||
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
cmake -S "$here/.." --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j2

mkdir -p "$build/artifacts"
status=0
for target in fuzz_scrambler fuzz_datetext fuzz_storedvalues fuzz_referral; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  cp "$here/corpus/$target"/* "$corpus"/
  echo "== $target for ${seconds}s"
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$build/artifacts/$target-" "$corpus" 2>"$build/$target.log"; then
    tail -n 40 "$build/$target.log"
    status=1
  else
    grep -E '^stat::number_of_executed_units' "$build/$target.log" || true
  fi
done
exit $status
