#!/usr/bin/env bash
# The catalog key off the command line: from a file, from the environment, asked on a terminal.
set -uo pipefail
source "$(dirname "$0")/cli_check_common.sh"
unset CALYX_MUSIC_PASSWORD # the key comes only from where each case says
key='sé cret "key"'
printf '%s\nsecond line\n' "$key" >"$work/key"
printf '%s\r\n' "$key" >"$work/key-crlf"
printf 'other\n' >"$work/wrong"

check "new with a key file" 0 "$(status "$cli" --password-file "$work/key" new "$cat")"
check "the key file's first line is the key" 0 "$(status "$cli" --password "$key" info "$cat")"
check "a key file with CR LF" 0 "$(status "$cli" --password-file "$work/key-crlf" info "$cat")"
check "a wrong key file" 1 "$(status "$cli" --password-file "$work/wrong" info "$cat")"
check "the default key does not open it" 1 "$(status "$cli" info "$cat")"
check "the key from the environment" 0 "$(CALYX_MUSIC_PASSWORD="$key" status "$cli" info "$cat")"
check "a key file wins over the environment" 0 \
    "$(CALYX_MUSIC_PASSWORD=other status "$cli" --password-file "$work/key" info "$cat")"
check "--password wins over the environment" 1 \
    "$(CALYX_MUSIC_PASSWORD="$key" status "$cli" --password other info "$cat")"
check "an empty environment variable is not a key" 1 "$(CALYX_MUSIC_PASSWORD= status "$cli" info "$cat")"
check "a missing key file" 2 "$(status "$cli" --password-file "$work/missing" info "$cat")"
said="$("$cli" --password-file "$work/missing" info "$cat" 2>&1)"
check "a missing key file is named" yes "$(grep -qF "$work/missing" <<<"$said" && echo yes || echo no)"
check "two key options" 2 "$(status "$cli" --password-file "$work/key" --password x info "$cat")"
check "a key option without its value" 2 "$(status "$cli" info "$cat" --password-file)"
check "asking needs a terminal" 2 "$(status "$cli" --password - info "$cat" </dev/null)"
# Read whole first: grep -q stops reading at its match, and the rest of the help would then end
# the command by SIGPIPE, which pipefail counts as the pipeline's failure.
help="$("$cli" help 2>&1)"
check "the help says who sees --password" yes "$(grep -q 'can be seen by every user' <<<"$help" && echo yes || echo no)"

# On a terminal (script(1) gives the command a pseudo-terminal), "--password -" asks without echo.
if command -v script >/dev/null; then
    run_on_terminal() { # answer command...: its output, the answer typed once the prompt is up
        local answer="$1" fifo="$work/typed" out="$work/terminal.out"
        shift
        rm -f "$fifo" "$out"
        mkfifo "$fifo"
        script -qec "$(printf '%q ' "$@")" /dev/null <"$fifo" >"$out" 2>&1 &
        local pid=$!
        exec 7>"$fifo"
        for _ in $(seq 1 300); do
            grep -q 'password: ' "$out" 2>/dev/null && break
            sleep 0.1
        done
        printf '%s\n' "$answer" >&7
        exec 7>&-
        wait "$pid"
        cat "$out"
    }
    out="$(run_on_terminal "$key" "$cli" --password - info "$cat" 2>&1)"
    check "asked on the terminal" yes "$(grep -q '^items=0' <<<"$out" && echo yes || echo no)"
    check "the answer is not echoed" no "$(grep -qF 'cret' <<<"$out" && echo yes || echo no)"
    out="$(run_on_terminal wrong "$cli" --password - info "$cat" 2>&1)"
    check "a wrong answer on the terminal" no "$(grep -q '^items=' <<<"$out" && echo yes || echo no)"
else
    echo "script(1) missing: the terminal prompt is not checked"
fi
finish
