#!/usr/bin/env bash
# Kills calyx-music-cli with SIGKILL at random moments while it saves items with their tracks,
# 50 times, on one catalog. After every kill the catalog must pass the engine's integrity check
# (through the program's own connection) and every item must have all its tracks.
set -uo pipefail
source "$(dirname "$0")/cli_check_common.sh"
cat="$work/crash.muf"
rounds="${CALYX_CRASH_ROUNDS:-50}"
tracks=12

"$cli" new "$cat" || { echo "FAIL: cannot make the catalog"; exit 1; }
in_transaction=0
for round in $(seq 1 "$rounds"); do
    "$cli" fill "$cat" 1000000 "$tracks" 2>"$work/fill.err" &
    pid=$!
    # 0.10 to 0.99 s: mostly past the start-up (0.1 s, more in a sanitizer build), into the saves.
    sleep "0.$((RANDOM % 90 + 10))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [[ -e "$cat-journal" ]] && in_transaction=$((in_transaction + 1))
    if ! report="$("$cli" check "$cat" 2>&1)"; then
        echo "FAIL: round $round: the catalog does not pass the check"
        echo "$report"
        cat "$work/fill.err"
        exit 1
    fi
    partial="$(grep '^tracks_per_item=' <<<"$report" | grep -v "^tracks_per_item=$tracks:")"
    if [[ -n "$partial" ]]; then
        echo "FAIL: round $round: items without all $tracks tracks: $partial"
        exit 1
    fi
done
items="$(grep '^items=' <<<"$report" | cut -d= -f2)"
echo "crash safety: $rounds kills, $in_transaction inside a transaction, $items items saved, all complete"
if [[ "$items" -eq 0 ]]; then
    echo "FAIL: no save finished before a kill; the kills never hit the saving"
    exit 1
fi
# The catalog still takes new items after the last kill.
"$cli" fill "$cat" 1 "$tracks" || { echo "FAIL: the catalog no longer takes items"; exit 1; }
