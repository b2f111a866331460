#!/usr/bin/env bash
# calyx-music-cli passwd: a new password from a file or typed twice, the current one from the
# usual key options; a wrong current password or a mistyped new one changes nothing.
set -uo pipefail
source "$(dirname "$0")/cli_check_common.sh"
unset CALYX_MUSIC_PASSWORD # the key comes only from where each case says
opens() { "$cli" --password-file "$1" info "$cat" >/dev/null 2>&1 && echo opens || echo refused; }
listing() { "$cli" --password-file "$1" list "$cat" --columns artist_name,title,year; }
printf 'first secret\n' >"$work/first"
printf 'second secret\n' >"$work/second"
printf 'wrong\n' >"$work/wrong"
printf '\n' >"$work/empty"
printf 'Rorodo\n' >"$work/default"

"$cli" new "$cat" || exit 1
"$cli" add "$cat" artist_name=ABBA title=Gold year=1992 'track=1|Intro|1:05' >/dev/null
"$cli" add "$cat" 'artist_name=Björk' title=Debut year=1993 >/dev/null
before="$(listing "$work/default")"

check "from the default key to a password" 0 "$(status "$cli" passwd "$cat" --new-password-file "$work/first")"
check "the default key no longer opens it" refused "$(opens "$work/default")"
check "the new password opens it" opens "$(opens "$work/first")"
check "every row is there" "$before" "$(listing "$work/first")"
check "no copy is left beside it" "c.muf" "$(ls "$work" | grep -c '\.muf$' | sed 's/^1$/c.muf/')"

cp "$cat" "$work/before.muf"
check "a wrong current password" 1 "$(status "$cli" --password-file "$work/wrong" passwd "$cat" --new-password-file "$work/second")"
said="$("$cli" --password-file "$work/wrong" passwd "$cat" --new-password-file "$work/second" 2>&1)"
check "the reason is given" yes "$(grep -q 'cannot be opened with the catalog password' <<<"$said" && echo yes || echo no)"
check "a wrong current password changes nothing" same "$(cmp -s "$cat" "$work/before.muf" && echo same || echo changed)"
rm "$work/before.muf"

check "the current password from the environment" 0 \
    "$(CALYX_MUSIC_PASSWORD='first secret' status "$cli" passwd "$cat" --new-password-file "$work/second")"
check "changed again" opens "$(opens "$work/second")"
check "an empty new password goes back to the default key" 0 \
    "$(status "$cli" --password-file "$work/second" passwd "$cat" --new-password-file "$work/empty")"
check "the default key opens it again" opens "$(opens "$work/default")"
check "every row is still there" "$before" "$(listing "$work/default")"
check "off a terminal the new password needs its file" 2 "$(status "$cli" passwd "$cat" </dev/null)"
check "a missing new password file" 1 "$(status "$cli" passwd "$cat" --new-password-file "$work/missing")"
check "the default key still opens it" opens "$(opens "$work/default")"
check "no setting holds a password" none \
    "$(grep -rl -e 'first secret' -e 'second secret' "$XDG_CONFIG_HOME" 2>/dev/null || echo none)"

# On a terminal the new password is typed twice, without echo.
if command -v script >/dev/null; then
    on_terminal() { # answers... -- command...: its output, each answer typed once its prompt is up
        local answers=() fifo="$work/typed" out="$work/terminal.out"
        while [[ "$1" != -- ]]; do answers+=("$1"); shift; done
        shift
        rm -f "$fifo" "$out"
        mkfifo "$fifo"
        script -qec "$(printf '%q ' "$@")" /dev/null <"$fifo" >"$out" 2>&1 &
        local pid=$! asked=0
        exec 7>"$fifo"
        for answer in "${answers[@]}"; do
            asked=$((asked + 1))
            for _ in $(seq 1 300); do
                [[ "$(grep -oi 'password' "$out" 2>/dev/null | wc -l)" -ge "$asked" ]] && break
                sleep 0.1
            done
            printf '%s\n' "$answer" >&7
        done
        exec 7>&-
        wait "$pid"
        cat "$out"
    }
    out="$(on_terminal 'typed secret' 'typed secret' -- "$cli" passwd "$cat")"
    check "typed twice" opens "$(printf 'typed secret\n' >"$work/typed-key"; opens "$work/typed-key")"
    check "not echoed" no "$(grep -qF 'typed secret' <<<"$out" && echo yes || echo no)"
    cp "$cat" "$work/before.muf"
    out="$(on_terminal 'one' 'another' -- "$cli" --password-file "$work/typed-key" passwd "$cat")"
    check "typed differently is said" yes "$(grep -q 'differ' <<<"$out" && echo yes || echo no)"
    check "typed differently changes nothing" same "$(cmp -s "$cat" "$work/before.muf" && echo same || echo changed)"
else
    echo "script(1) missing: the terminal prompts are not checked"
fi
finish
