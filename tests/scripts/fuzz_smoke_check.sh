#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in a build folder of their own and runs each for a
# bounded time, seeded with the CDDB fixtures. Without clang there is nothing to do.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
fixtures="${CALYX_FIXTURES:-$here/tests/fixtures}"
seconds="${CALYX_FUZZ_SECONDS:-20}"

if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
  echo "fuzz smoke: clang not found, fuzz targets not built"
  exit 0
fi

build="$PWD/fuzz-smoke-build"
echo "fuzz smoke: configuring $build with clang"
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCALYX_BUILD_FUZZ=ON -DCALYX_BUILD_GUI=OFF >/dev/null
targets=$(cd "$here/fuzz" && ls *_fuzz.cpp | sed 's/\.cpp$//')
# shellcheck disable=SC2086
cmake --build "$build" --target $targets >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for target in $targets; do
  corpus="$work/$target"
  mkdir -p "$corpus"
  for f in "$fixtures"/cddb/*; do
    cp "$f" "$corpus/"
    sed 's/$/\r/' "$f" >"$corpus/crlf_$(basename "$f")" # servers send CR LF
  done
  echo "fuzz smoke: running $target for ${seconds}s on $(ls "$corpus" | wc -l) seed files"
  "$build/fuzz/$target" -max_total_time="$seconds" -dict="$here/fuzz/cddb.dict" -max_len=8192 \
    -print_final_stats=1 "$corpus" >"$work/$target.log" 2>&1 || {
      tail -n 40 "$work/$target.log"
      echo "fuzz smoke: $target FAILED"
      exit 1
    }
  grep -E '^stat::number_of_executed_units|^Done' "$work/$target.log" || true
  echo "fuzz smoke: $target passed"
done
