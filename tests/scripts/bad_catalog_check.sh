#!/usr/bin/env bash
# A read-only catalog opens for reading and refuses saves with the engine's message; a catalog
# that another process holds in an exclusive transaction cannot be opened. Neither file changes.
set -uo pipefail
source "$(dirname "$0")/cli_check_common.sh"
state() { sha256sum "$1" | cut -d' ' -f1; stat -c '%s %y' "$1"; ls "$1-journal" 2>/dev/null; }

"$cli" new "$work/ro.muf" && "$cli" fill "$work/ro.muf" 3 4 || { echo "FAIL: cannot make a catalog"; exit 1; }
cp "$work/ro.muf" "$work/locked.muf"

# Read only. Root may write any file, so the tool then runs as an unprivileged user.
chmod 755 "$work"
chmod 444 "$work/ro.muf"
as_user=()
if [[ "$(id -u)" -eq 0 ]]; then
    if command -v setpriv >/dev/null; then
        as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
        mkdir -p "$work/config" && chmod 777 "$work/config"
        if ! "${as_user[@]}" "$cli" help >/dev/null 2>&1; then
            echo "bad catalog: the build folder is closed to other users, read-only case skipped"
            as_user=()
        fi
    else
        echo "bad catalog: running as root without setpriv, read-only case skipped"
    fi
fi
if [[ "$(id -u)" -ne 0 || ${#as_user[@]} -gt 0 ]]; then
    before="$(state "$work/ro.muf")"
    "${as_user[@]}" "$cli" info "$work/ro.muf" | grep -qx 'items=3' || fail "a read-only catalog does not open for reading"
    "${as_user[@]}" "$cli" add "$work/ro.muf" artist_name=A title=T >"$work/out" 2>"$work/err"
    status=$?
    [[ $status -eq 1 ]] || fail "saving into a read-only catalog exits $status, not 1"
    [[ -s "$work/out" ]] && fail "saving into a read-only catalog printed an id: $(cat "$work/out")"
    grep -q "The catalog $work/ro.muf is read-only" "$work/err" || fail "no read-only message for the save: $(cat "$work/err")"
    for command in "delete" "delete --permanent" restore compact; do
        # shellcheck disable=SC2086
        "${as_user[@]}" "$cli" $command "$work/ro.muf" $([[ $command == compact ]] || echo 1) >/dev/null 2>"$work/err"
        status=$?
        [[ $status -eq 1 ]] || fail "$command on a read-only catalog exits $status, not 1"
        grep -q "The catalog $work/ro.muf is read-only" "$work/err" || fail "$command on a read-only catalog: $(cat "$work/err")"
    done
    [[ "$(state "$work/ro.muf")" == "$before" ]] || fail "the read-only catalog changed"

    # A read-only catalog of an older format cannot be upgraded: it is refused with what to do.
    if command -v sqlcipher >/dev/null; then
        cp "$work/locked.muf" "$work/old.muf"
        printf "PRAGMA key='Rorodo';\nPRAGMA cipher_page_size = 4096;\nPRAGMA user_version = 1;\n" | sqlcipher "$work/old.muf" >/dev/null
        chmod 444 "$work/old.muf"
        before="$(state "$work/old.muf")"
        "${as_user[@]}" "$cli" info "$work/old.muf" >/dev/null 2>"$work/err"
        status=$?
        [[ $status -eq 1 ]] || fail "an old read-only catalog exits $status, not 1"
        grep -q "old.muf is read-only and in an older catalog format (1;" "$work/err" || fail "old read-only catalog: $(cat "$work/err")"
        [[ "$(state "$work/old.muf")" == "$before" ]] || fail "the old read-only catalog changed"
    fi

    # A writable file in a folder the user may not write to: the engine cannot keep its journal there.
    mkdir "$work/closed" && cp "$work/locked.muf" "$work/closed/c.muf" && chmod 666 "$work/closed/c.muf"
    chmod 555 "$work/closed"
    before="$(state "$work/closed/c.muf")"
    "${as_user[@]}" "$cli" info "$work/closed/c.muf" | grep -qx 'items=3' || fail "a catalog in a read-only folder does not open"
    "${as_user[@]}" "$cli" add "$work/closed/c.muf" artist_name=A title=T >/dev/null 2>"$work/err"
    status=$?
    [[ $status -eq 1 ]] || fail "saving into a read-only folder exits $status, not 1"
    grep -q "The catalog $work/closed/c.muf is read-only" "$work/err" || fail "read-only folder: $(cat "$work/err")"
    [[ "$(state "$work/closed/c.muf")" == "$before" ]] || fail "the catalog in the read-only folder changed"
    chmod 755 "$work/closed"
fi

# Locked by another process: the engine's shell holds an exclusive transaction.
if command -v sqlcipher >/dev/null; then
    hold_catalog "$work/locked.muf" EXCLUSIVE ", COUNT(*) FROM music" \
        || fail "the locking process did not start: $(cat "$work/lock.out")"
    before="$(state "$work/locked.muf")"
    for command in info "add" check; do
        args=("$work/locked.muf")
        [[ $command == add ]] && args+=(artist_name=A title=T)
        "$cli" "$command" "${args[@]}" >/dev/null 2>"$work/err"
        status=$?
        [[ $status -eq 1 ]] || fail "$command on a locked catalog exits $status, not 1"
        grep -q 'database is locked' "$work/err" || fail "$command on a locked catalog: $(cat "$work/err")"
    done
    [[ "$(state "$work/locked.muf")" == "$before" ]] || fail "the locked catalog changed"
    release_catalog
    "$cli" info "$work/locked.muf" | grep -qx 'items=3' || fail "the catalog does not open once the lock is gone"
else
    echo "bad catalog: sqlcipher shell not found, locked case skipped"
fi

finish "bad catalog: all cases passed"
