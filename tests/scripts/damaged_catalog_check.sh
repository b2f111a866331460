#!/usr/bin/env bash
# A catalog damaged in a page that opening never reads takes no writes from the command-line
# tool: each writing command exits 1 with the message to restore a backup, once, and the file
# stays byte for byte as it was. Reading commands still work.
set -uo pipefail
source "$(dirname "$0")/cli_check_common.sh"

cat="$work/damaged.muf"
"$cli" new "$cat" && "$cli" fill "$cat" 40 6 >/dev/null || { echo "FAIL: cannot make a catalog"; exit 1; }
# The last page holds tracks or an index; nothing reads it when a catalog opens.
size=$(stat -c %s "$cat")
printf '\xde\xad\xbe\xef' | dd of="$cat" bs=1 seek=$((size - 2048)) conv=notrunc status=none
before="$(sha256sum "$cat")"
printf 'Artist,Title\nABBA,Gold\n' >"$work/rows.csv"

"$cli" info "$cat" | grep -qx 'items=40' || fail "the damaged catalog does not open for reading"
for command in "add $cat artist_name=A title=T" "delete $cat 1" "delete $cat 2 --permanent" "restore $cat 3" \
    "compact $cat" "fill $cat 1 1" "import-csv $cat $work/rows.csv"; do
    # shellcheck disable=SC2086
    "$cli" $command >"$work/out" 2>"$work/err"
    status=$?
    [[ $status -eq 1 ]] || fail "$command exits $status, not 1"
    grep -q "The catalog $cat is damaged (.*restore it from a backup" "$work/err" || fail "$command: $(cat "$work/err")"
    [[ $(wc -l <"$work/err") -eq 1 ]] || fail "$command says more than one line: $(cat "$work/err")"
    [[ -s "$work/out" ]] && fail "$command printed: $(cat "$work/out")"
done
[[ "$(sha256sum "$cat")" == "$before" ]] || fail "the damaged catalog was written"

finish "damaged catalog: all passed"
