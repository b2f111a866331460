#!/usr/bin/env bash
# calyx-music-cli's CD commands on a disc image and a hand-written xmcd record.
set -euo pipefail
source "$(dirname "$0")/cli_check_common.sh"

cp "$CALYX_FIXTURES/discs/example.cue" "$work/"
truncate -s $((47100 * 2352)) "$work/example.bin"
out="$("$cli" discid "$work/example.cue")"
[ "$out" = "$(printf '0d027403\n218264579\nSfcBrb2oxhIiCwOTIRl5O_wCkRI-')" ] || { echo "discid printed: $out"; exit 1; }
echo "discid: ok"

if "$cli" discid "$work/missing.cue" 2>"$work/err"; then echo "discid of a missing image succeeded"; exit 1; fi
grep -q "there is a CD in drive $work/missing.cue" "$work/err" || { cat "$work/err"; exit 1; }
echo "discid of a missing image: ok"

"$cli" xmcd "$CALYX_FIXTURES/cddb/record_lf_various.xmcd" >"$work/record"
grep -qx "discid: a20d5602" "$work/record"
grep -qx "artist: Various" "$work/record"
grep -qx "track 02: Second Song" "$work/record"
"$cli" xmcd "$CALYX_FIXTURES/cddb/read_example_latin1.txt" | grep -qx "title: Nächte am Fluß"
echo "xmcd: ok"

if "$cli" xmcd "$CALYX_FIXTURES/cddb/query_202.txt" 2>/dev/null; then echo "xmcd accepted a query reply"; exit 1; fi
echo "xmcd of a non-record: ok"

# A server that cannot be reached is an error (exit status 1), not an unknown disc.
export XDG_CONFIG_HOME="$work/config"
if "$cli" lookup "$work/example.cue" --server 127.0.0.1:1 >"$work/out" 2>"$work/err"; then
  echo "lookup against a refused port succeeded"; cat "$work/out"; exit 1
fi
grep -q "Could not reach 127.0.0.1:1: connection refused" "$work/err" || { cat "$work/err"; exit 1; }
if grep -q "Unknown" "$work/out"; then echo "lookup failure printed an unknown disc"; exit 1; fi
echo "lookup against a refused port: ok"
