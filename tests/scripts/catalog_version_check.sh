#!/usr/bin/env bash
# The catalog's format version from the command line: new catalogs and the shipped ones carry the
# current one, a catalog of a newer version is refused untouched, one that records none is kept
# as a copy and brought up to date.
set -uo pipefail
source "$(dirname "$0")/cli_check_common.sh"
here="$(cd "$(dirname "$0")/../.." && pwd)"
format() { "$cli" info "$1" | sed -n 's/^format=//p'; }
state() { sha256sum "$1" | cut -d' ' -f1; stat -c '%s %y' "$1"; }

"$cli" new "$work/c.muf" || { echo "FAIL: cannot make a catalog"; exit 1; }
current="$(format "$work/c.muf")"
[[ "$current" =~ ^[1-9][0-9]*$ ]] || fail "a new catalog has no format version: [$current]"
[[ "$(format "$CALYX_PROGRAM_DIR/demo.muf")" == "$current" ]] || fail "the demo catalog is not of the current format"

if command -v sqlcipher >/dev/null; then
    set_version() { printf "PRAGMA key='Rorodo';\nPRAGMA cipher_page_size = 4096;\nPRAGMA user_version = %s;\n" "$2" | sqlcipher "$1" >/dev/null; }
    # The program makes catalogs with 4 KB pages; the shell's own (as below) have 1 KB ones.
    recorded() {
        local pages version
        for pages in 4096 1024; do
            version="$(printf "PRAGMA key='Rorodo';\nPRAGMA cipher_page_size = %s;\nPRAGMA user_version;\n" "$pages" \
                | sqlcipher "$1" 2>/dev/null | tail -1)"
            [[ -n "$version" ]] && { echo "$version"; return; }
        done
    }
    [[ "$(recorded "$CALYX_PROGRAM_DIR/template.bin")" == "$current" ]] || fail "the template does not carry the current format"

    cp "$work/c.muf" "$work/newer.muf"
    set_version "$work/newer.muf" $((current + 1))
    before="$(state "$work/newer.muf")"
    for command in info add list; do
        args=("$work/newer.muf")
        [[ $command == add ]] && args+=(artist_name=A title=T)
        "$cli" "$command" "${args[@]}" >"$work/out" 2>"$work/err"
        status=$?
        [[ $status -eq 1 ]] || fail "$command on a newer catalog exits $status, not 1"
        grep -q "newer.muf was made by a newer version of Calyx Music" "$work/err" \
            || fail "$command on a newer catalog: $(cat "$work/err")"
    done
    [[ "$(state "$work/newer.muf")" == "$before" ]] || fail "the newer catalog changed"
    ls "$work" | grep -q backup && fail "a backup was made of a refused catalog"

    # A catalog of the base format that records no version, as catalogs were before versions
    # (the shell knows no CALYX_NOCASE, which only orders names): opening it keeps a copy of it
    # as it was, then brings it up to the current format.
    { printf "PRAGMA key='Rorodo';\n"; sed 's/ COLLATE CALYX_NOCASE//' "$here/src/core/storage/schema.sql"
      printf "PRAGMA user_version = 0;\n"; } | sqlcipher "$work/unversioned.muf" >/dev/null
    before="$(sha256sum <"$work/unversioned.muf")"
    "$cli" info "$work/unversioned.muf" >/dev/null || fail "a catalog without a recorded version does not open"
    [[ "$(recorded "$work/unversioned.muf")" == "$current" ]] || fail "a catalog without a recorded version was not brought up to date"
    [[ "$(sha256sum <"$work/unversioned.v1-backup.muf")" == "$before" ]] || fail "no copy of the catalog as it was"
else
    echo "catalog version: sqlcipher shell not found, version cases skipped"
fi

finish "catalog version: all cases passed"
