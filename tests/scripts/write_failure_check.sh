#!/usr/bin/env bash
# A write the medium refuses (here a file size limit, as a full disk would) is told in one line
# that names the catalog, with exit 1: no second "No item ... was changed.", no counts of an
# import that did not happen, and the catalog as it was.
set -uo pipefail
source "$(dirname "$0")/cli_check_common.sh"

cat="$work/catalog.muf"
"$cli" new "$cat" && "$cli" fill "$cat" 30 3 >/dev/null || { echo "FAIL: cannot make a catalog"; exit 1; }
"$cli" delete "$cat" 2 || { echo "FAIL: cannot delete"; exit 1; }
before="$(sha256sum <"$cat")"
printf 'Artist,Title\nAmber Coast,Tide\n' >"$work/rows.csv"
for command in "delete $cat 1" "delete $cat 1 --permanent" "restore $cat 2" "add $cat artist_name=A title=T" \
    "import-csv $cat $work/rows.csv" "fill $cat 1 1"; do
    # No file may grow past 512 bytes; the engine's journal cannot be written.
    # shellcheck disable=SC2086
    (trap '' XFSZ; ulimit -f 1; exec "$cli" $command) >"$work/out" 2>"$work/err"
    status=$?
    [[ $status -eq 1 ]] || fail "$command exits $status, not 1"
    [[ $(wc -l <"$work/err") -eq 1 ]] || fail "$command says more than one line: $(cat "$work/err")"
    grep -q "The catalog $cat could not be" "$work/err" || fail "$command does not name the catalog: $(cat "$work/err")"
    [[ -s "$work/out" ]] && fail "$command printed: $(cat "$work/out")"
done
[[ "$(sha256sum <"$cat")" == "$before" ]] || fail "the catalog changed"
ls "$work" | grep -q journal && fail "a journal was left: $(ls "$work")"

finish "write failure: all passed"
