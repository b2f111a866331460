#!/usr/bin/env bash
# New Database over an existing catalog replaces it whole or not at all: killed while the new
# file is being built, the old catalog is still there byte for byte; finished, the new one is.
set -uo pipefail
source "$(dirname "$0")/cli_check_common.sh"

cat="$work/catalog.muf"
"$cli" new "$cat" && "$cli" fill "$cat" 5 2 >/dev/null || { echo "FAIL: cannot make a catalog"; exit 1; }
old="$(sha256sum <"$cat")"

# Another password makes the tool build the new file beside the target, which takes a while.
"$cli" --password 'another key' new "$cat" &
pid=$!
for _ in $(seq 1000); do
    [[ -e "$cat.building" ]] || ! kill -0 "$pid" 2>/dev/null && break
    sleep 0.01
done
kill -9 "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
now="$(sha256sum <"$cat")"
if [[ "$now" != "$old" ]]; then
    # Only a tool that had finished may have replaced the file, and then with a whole catalog.
    "$cli" --password 'another key' info "$cat" | grep -qx 'items=0' || fail "a killed New Database left neither catalog"
fi
"$cli" info "$cat" >/dev/null 2>&1 || [[ "$now" != "$old" ]] || fail "the old catalog no longer opens"

# Run to its end, the new catalog takes the old one's place and nothing is left beside it.
"$cli" --password 'another key' new "$cat" || fail "New Database over an existing catalog failed"
"$cli" --password 'another key' info "$cat" | grep -qx 'items=0' || fail "the new catalog is not in place"
ls "$work" | grep -q 'building' && fail "a file was left beside the catalog: $(ls "$work")"

finish "replace catalog: all passed"
