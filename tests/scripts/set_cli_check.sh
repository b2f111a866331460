#!/usr/bin/env bash
# Drives calyx-music-cli's "set": many posts changed at once, chosen by id or by a search.
set -uo pipefail
source "$(dirname "$0")/cli_check_common.sh"
run() { "$cli" --password 'pw' "$@"; }
field() { run get "$cat" "$1" | grep "^$2=" | cut -d= -f2-; }

run new "$cat" >/dev/null
run add "$cat" artist_name=ABBA title=Gold year=1992 notes=first >/dev/null
run add "$cat" artist_name=ABBA title=Arrival year=1976 >/dev/null
run add "$cat" 'artist_name=Björk' title=Debut year=1993 >/dev/null

check "by a search" "2 posts changed" "$(run set "$cat" --where artist_name=abba location_name=Shelf grade=7 notes=signed)"
check "the location" "Shelf Shelf" "$(field 1 location_name) $(field 2 location_name)"
check "the grade" "7" "$(field 2 grade)"
check "notes appended on a line of their own" "$(printf 'notes=first\nsigned')" "$(run get "$cat" 1 | grep -A1 '^notes=')"
check "notes of an empty post" "signed" "$(field 2 notes)"
check "the other post unchanged" "" "$(field 3 location_name)"
check "one lookup value made" "1" "$(run list "$cat" --where location_name=shelf --columns location_name | cut -f2 | sort -u | wc -l)"

check "by id" "1 post changed" "$(run set "$cat" 3 'cat_name=Art Pop' incollection=no purchasedate=2024-12-31)"
check "the genre" "Art Pop" "$(field 3 cat_name)"
check "in collection" "0" "$(field 3 incollection)"
check "the purchase date" "2024-12-31 00:00:00" "$(field 3 purchasedate)"
check "contains, or" "3 posts changed" "$(run set "$cat" --contains title=ol --where year=1993 --where year=1976 --or country_name=Sweden)"

before="$(run list "$cat" --columns artist_name,grade,location_name,cat_name,purchasedate)"
for bad in grade=11 grade=x incollection=maybe purchasedate=31.31.2024 artist_name= colour=red; do
    check "refuses $bad" 2 "$(status run set "$cat" --where artist_name=abba location_name=Attic "$bad")"
done
said="$(run set "$cat" 1 grade=eleven 2>&1)"
check "names the field" yes "$(grep -qF 'Grade: "eleven"' <<<"$said" && echo yes || echo no)"
check "nothing changed by a refused value" "$before" "$(run list "$cat" --columns artist_name,grade,location_name,cat_name,purchasedate)"
check "no posts chosen" 2 "$(status run set "$cat" grade=3)"
check "ids and a search at once" 2 "$(status run set "$cat" 1 --where year=1992 grade=3)"
check "no field" 2 "$(status run set "$cat" 1)"
check "a search that finds nothing" "0 posts changed" "$(run set "$cat" --where year=2050 grade=3)"
finish
