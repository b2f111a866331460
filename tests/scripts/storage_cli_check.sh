#!/usr/bin/env bash
# Drives calyx-music-cli's catalog commands end to end, with its exit statuses.
set -uo pipefail
source "$(dirname "$0")/cli_check_common.sh"

check "new" 0 "$(status "$cli" --password 'pa ss"word' new "$cat")"
check "wrong password" 1 "$(status "$cli" --password other info "$cat")"
check "key omitted" 1 "$(status "$cli" --password '' info "$cat")"
if command -v sqlite3 >/dev/null; then
    check "a plain SQLite tool cannot read it" fails "$(sqlite3 "$cat" 'SELECT count(*) FROM music' >/dev/null 2>&1 && echo reads || echo fails)"
fi
run() { "$cli" --password 'pa ss"word' "$@"; }
id1="$(run add "$cat" artist_name=ABBA title=Gold year=1992 value=12,50 'track=2|Two|3:00' 'track=1|Intro|1:05')"
id2="$(run add "$cat" artist_name=abba title=title year=1999)"
id3="$(run add "$cat" 'artist_name=Björk' title=Debut year=1993)"
check "add prints the id" "1 2 3" "$id1 $id2 $id3"
check "add with an unknown field" 2 "$(status run add "$cat" colour=red)"
# As in the item dialog, a post needs an artist and a title, and blanks are no name.
for fields in "title=X" "artist_name=A" "artist_name=  |title=T" "artist_name=A|title=$(printf '\t ')"; do
    IFS='|' read -r -a words <<<"$fields"
    said="$(run add "$cat" "${words[@]}" 2>&1)"
    check "add refuses [$fields]" 2 "$(status run add "$cat" "${words[@]}")"
    check "add [$fields] says what is missing" yes \
        "$(grep -q "The post has no \(artist\|title\); every post needs an artist and a title." <<<"$said" && echo yes || echo no)"
done
check "nothing was stored without artist or title" "items=3" "$(run info "$cat" | grep '^items=')"
for amount in 'value=€15' 'purchaseprice=abc' 'value=12.3.4'; do
    check "add refuses $amount" 2 "$(status run add "$cat" artist_name=A title=T "$amount")"
    said="$(run add "$cat" artist_name=A title=T "$amount" 2>&1)"
    check "add names the field of $amount" yes \
        "$(grep -qF "${amount%%=*}: \"${amount#*=}\" is not an amount" <<<"$said" && echo yes || echo no)"
done
check "list" "$(printf '1\tABBA\tGold\t1992\n2\tABBA\ttitle\t1999\n3\tBjörk\tDebut\t1993')" \
    "$(run list "$cat" --order 'artist_name ASC, title ASC')"
check "a value naming a column" "2" "$(run list "$cat" --where title=title --columns title | cut -f1)"
check "case beyond ascii" "3" "$(run list "$cat" --where 'artist_name=BJÖRK' | cut -f1)"
check "or" "$(printf '3\n2')" "$(run list "$cat" --where year=1999 --where year=1993 --or --order year | cut -f1)"
check "value column" "$(printf '1\t12.50')" "$(run list "$cat" --where artist_name=abba --where year=1992 --columns value)"
check "unknown column" 2 "$(status run list "$cat" --columns 'title,(SELECT 1)')"
check "bad order" 2 "$(status run list "$cat" --order 'title; DROP TABLE music')"
check "get tracks in order" "$(printf 'track=01|Intro|1:05\ntrack=02|Two|3:00')" "$(run get "$cat" 1 | grep '^track=')"
check "get value" "value=12.50" "$(run get "$cat" 1 | grep '^value=')"
check "get missing" 1 "$(status run get "$cat" 99)"
check "delete" 0 "$(status run delete "$cat" 2)"
check "recycle bin" "2" "$(run list "$cat" --recycle | cut -f1)"
check "restore" 0 "$(status run restore "$cat" 2)"
check "delete for good" 0 "$(status run delete "$cat" 2 --permanent)"
check "restore what is gone" 1 "$(status run restore "$cat" 2)"
check "info" "items=2 recycled=0 tracks=2" "$(run info "$cat" | head -3 | tr '\n' ' ' | sed 's/ $//')"
check "compact" 0 "$(status run compact "$cat")"
check "bad usage" 2 "$(status run get "$cat")"
check "missing file is not created" "1 no" "$(status run info "$work/missing.muf") $([[ -e $work/missing.muf ]] && echo yes || echo no)"
check "demo catalog" "items=29 recycled=1" "$("$cli" info "$CALYX_PROGRAM_DIR/demo.muf" | head -2 | tr '\n' ' ' | sed 's/ $//')"
run add "$cat" artist_name=Nobody title=Undated >/dev/null
check "a year not given lists empty" "$(printf 'Undated\t')" "$(run list "$cat" --where title=Undated --columns title,year | cut -f2-)"
finish
