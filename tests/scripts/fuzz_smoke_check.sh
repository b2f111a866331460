#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in a build folder of their own and runs each for a
# bounded time, seeded with the fixtures of its input. Without clang there is nothing to do.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
fixtures="${CALYX_FIXTURES:-$here/tests/fixtures}"
seconds="${CALYX_FUZZ_SECONDS:-15}"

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

# Fills the corpus folder $2 with the seeds of target $1; prints the target's dictionary and
# longest input.
seed() {
  case "$1" in
    cddb_reply_fuzz)
      for f in "$fixtures"/cddb/*; do
        cp "$f" "$2/"
        sed 's/$/\r/' "$f" >"$2/crlf_$(basename "$f")" # servers send CR LF
      done
      echo "$here/fuzz/cddb.dict 8192" ;;
    settings_fuzz)
      cp "$fixtures"/fuzz/settings/* "$2/"
      echo "$here/fuzz/settings.dict 4096" ;;
    stylesheet_fuzz)
      cp "$fixtures"/fuzz/stylesheet/* "$here"/Templates/*.xsl "$2/"
      echo "$here/fuzz/stylesheet.dict 16384" ;;
    musicbrainz_reply_fuzz)
      cp "$fixtures"/musicbrainz/*.xml "$2/"
      echo "$here/fuzz/musicbrainz.dict 16384" ;;
    *)
      echo "fuzz smoke: no seeds for $1" >&2
      exit 1 ;;
  esac
}

for target in $targets; do
  corpus="$work/$target"
  mkdir -p "$corpus"
  read -r dict max_len < <(seed "$target" "$corpus")
  echo "fuzz smoke: running $target for ${seconds}s on $(ls "$corpus" | wc -l) seed files"
  # A single input that takes 10 s is a failure too: the program would hang on it.
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -dict="$dict" -max_len="$max_len" \
    -print_final_stats=1 "$corpus" >"$work/$target.log" 2>&1 || {
      tail -n 40 "$work/$target.log"
      echo "fuzz smoke: $target FAILED"
      exit 1
    }
  grep -E '^stat::number_of_executed_units|^Done' "$work/$target.log" || true
  echo "fuzz smoke: $target passed"
done
