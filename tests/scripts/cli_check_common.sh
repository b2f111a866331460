# What every command-line check starts with: the tool, a temporary folder for its catalog and
# settings (never the user's), and the comparison that counts failures. Sourced, not run.
cli="$CALYX_PROGRAM_DIR/calyx-music-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" # never the user's settings
cat="$work/c.muf"
failures=0
check() { # description expected actual
    if [[ "$2" != "$3" ]]; then
        echo "FAIL: $1: expected [$2], got [$3]"
        failures=$((failures + 1))
    fi
}
status() { "$@" >/dev/null 2>&1; echo $?; }
