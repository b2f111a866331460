# What every command-line check starts with: the tool, a temporary folder for its catalog and
# settings (never the user's), and the ways to count failures. Sourced, not run.
cli="$CALYX_PROGRAM_DIR/calyx-music-cli"
work="$(mktemp -d)"
locker="" # a process a check leaves holding a catalog: ended at exit
trap '[[ -n "$locker" ]] && kill "$locker" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" # never the user's settings or images
cat="$work/c.muf"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { # description expected actual
    [[ "$2" == "$3" ]] || fail "$1: expected [$2], got [$3]"
}
status() { "$@" >/dev/null 2>&1; echo $?; }
# Holds catalog $1 in the engine's shell, inside a transaction of kind $2 (EXCLUSIVE, IMMEDIATE)
# that has read "SELECT 'held'$3", until release_catalog; fails when the shell does not get there.
hold_catalog() {
    rm -f "$work/lock.in"
    mkfifo "$work/lock.in"
    sqlcipher "$1" <"$work/lock.in" >"$work/lock.out" 2>&1 &
    locker=$!
    exec 3>"$work/lock.in"
    printf "PRAGMA key='%s';\nPRAGMA cipher_page_size = 4096;\nBEGIN %s;\nSELECT 'held'%s;\n" "Rorodo" "$2" "${3:-}" >&3
    for _ in $(seq 1 100); do grep -q held "$work/lock.out" && break; sleep 0.05; done
    grep -q held "$work/lock.out"
}
release_catalog() {
    exec 3>&-
    wait "$locker"
    locker=""
}
# Ends the check: its exit status says whether anything failed; the text is shown when nothing did.
finish() {
    [[ $failures -eq 0 && -n "${1:-}" ]] && echo "$1"
    exit $((failures > 0))
}
