#!/usr/bin/env bash
# Two programs writing to one catalog at once: each waits for the other's lock, so every save
# goes through. A lock held past the time-out fails with a message that says who holds it.
set -uo pipefail
source "$(dirname "$0")/cli_check_common.sh"

"$cli" new "$work/c.muf" || { echo "FAIL: cannot make a catalog"; exit 1; }
writer() {
    local failed=0
    for i in $(seq 1 60); do
        "$cli" add "$work/c.muf" "artist_name=Writer $1" "title=Title $i" 'track=1|One|1:00' >/dev/null 2>>"$work/err.$1" \
            || failed=$((failed + 1))
    done
    echo "$failed" >"$work/failed.$1"
}
writer a & first=$!
writer b & second=$!
wait "$first" "$second"
for w in a b; do
    [[ "$(cat "$work/failed.$w")" == 0 ]] || fail "writer $w: $(cat "$work/failed.$w") saves failed: $(head -3 "$work/err.$w")"
done
"$cli" info "$work/c.muf" | grep -qx 'items=120' || fail "not every save is in the catalog: $("$cli" info "$work/c.muf" | head -1)"
"$cli" info "$work/c.muf" | grep -qx 'tracks=120' || fail "not every track is in the catalog"

# Held far longer than the time-out: the save gives up after about five seconds and says why.
if command -v sqlcipher >/dev/null; then
    hold_catalog "$work/c.muf" IMMEDIATE
    start=$(date +%s%N)
    "$cli" add "$work/c.muf" artist_name=A title=T >/dev/null 2>"$work/err"
    status=$?
    waited=$((($(date +%s%N) - start) / 1000000))
    [[ $status -eq 1 ]] || fail "a save into a held catalog exits $status, not 1"
    grep -q "The catalog $work/c.muf is in use by another program" "$work/err" || fail "held catalog: $(cat "$work/err")"
    [[ $waited -ge 4500 ]] || fail "the save gave up after $waited ms, not after the time-out"
    release_catalog
else
    echo "busy catalog: sqlcipher shell not found, held-lock case skipped"
fi

finish "busy catalog: all cases passed"
