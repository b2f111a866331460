#!/usr/bin/env bash
# Drives calyx-music-cli's import-csv and export-csv end to end, with their exit statuses.
set -uo pipefail
source "$(dirname "$0")/cli_check_common.sh"
fixture="$CALYX_FIXTURES/csv/discogs_collection.csv"

"$cli" new "$cat" >/dev/null 2>&1
before="$(sha256sum "$cat" | cut -d' ' -f1)"
check "dry run counts" "4 new, 0 duplicates" "$("$cli" import-csv "$cat" "$fixture" --dry-run)"
check "dry run leaves the catalog byte-identical" "$before" "$(sha256sum "$cat" | cut -d' ' -f1)"
printf 'Artist,Title\nA,B\nC,"D\n' >"$work/broken.csv"
check "broken file fails" 1 "$(status "$cli" import-csv "$cat" "$work/broken.csv")"
check "broken file names the line" "$work/broken.csv: Line 3: a quoted field is not closed." \
    "$("$cli" import-csv "$cat" "$work/broken.csv" 2>&1)"
check "broken file leaves the catalog byte-identical" "$before" "$(sha256sum "$cat" | cut -d' ' -f1)"
check "missing file fails" 1 "$(status "$cli" import-csv "$cat" "$work/none.csv")"
check "usage" 2 "$(status "$cli" import-csv "$cat")"

check "import" "$(printf '4 new, 0 duplicates\n4 imported')" "$("$cli" import-csv "$cat" "$fixture")"
check "re-import finds only duplicates" "$(printf '0 new, 4 duplicates\n0 imported')" \
    "$("$cli" import-csv "$cat" "$fixture")"
check "--all imports duplicates too" "$(printf '0 new, 4 duplicates\n4 imported')" \
    "$("$cli" import-csv "$cat" "$fixture" --all)"
check "imported names" "$(printf 'Björk\tDebut\tCD\nPink Floyd\tThe Dark Side Of The Moon\tVinyl')" \
    "$("$cli" list "$cat" --where url=https://www.discogs.com/release/42 --where labelnumber='SHVL 804' --or \
        --columns artist_name,title,type_name --order 'title ASC' | cut -f2- | sort -u)"

"$cli" export-csv "$cat" "$work/out.csv" --columns artist_name,title,year --where artist_name=prince >/dev/null
check "export" "$(printf '\xEF\xBB\xBFArtist,Title,Record Year\r\nPrince,When Doves Cry,1984\r\nPrince,When Doves Cry,1984\r\n')" \
    "$(cat "$work/out.csv")"
check "export with an unknown column" 2 "$(status "$cli" export-csv "$cat" "$work/x.csv" --columns 'title,colour')"
check "export to a folder that does not exist" 1 "$(status "$cli" export-csv "$cat" "$work/no/x.csv")"

# The whole list out and into an empty catalog: the same rows.
all=number,artist_name,title,type_name,year,length,cat_name,value,purchasedate,notes,grade,incollection,condition_name,url,label_name,labelnumber
"$cli" export-csv "$cat" "$work/all.csv" --columns "$all" --order 'title ASC' >/dev/null
"$cli" new "$work/empty.muf" >/dev/null 2>&1
check "round trip counts" "$(printf '8 new, 0 duplicates\n8 imported')" \
    "$("$cli" import-csv "$work/empty.muf" "$work/all.csv" --all)"
"$cli" export-csv "$work/empty.muf" "$work/again.csv" --columns "$all" --order 'title ASC' >/dev/null
check "round trip rows" "$(sha256sum <"$work/all.csv")" "$(sha256sum <"$work/again.csv")"

# A file that is UTF-8 but for one byte is refused with its line, exit 1 and no counts; the user
# may then name the encoding.
printf 'Artist,Title\nBj\xc3\xb6rk,Post\nSigur R\xf3s,Takk\n' >"$work/mixed.csv"
said="$("$cli" import-csv "$work/empty.muf" "$work/mixed.csv" 2>&1)"
check "a stray byte is refused" 1 "$(status "$cli" import-csv "$work/empty.muf" "$work/mixed.csv")"
check "the stray byte's line" yes "$(grep -q 'Line 3: the byte 0xf3 is not UTF-8' <<<"$said" && echo yes || echo no)"
check "no counts after a refusal" no "$(grep -q 'new,' <<<"$said" && echo yes || echo no)"
check "the chosen encoding" "$(printf '2 new, 0 duplicates\n2 imported')" \
    "$("$cli" import-csv "$work/empty.muf" "$work/mixed.csv" --encoding windows-1252)"
check "an unknown encoding" 2 "$(status "$cli" import-csv "$work/empty.muf" "$work/mixed.csv" --encoding latin-9)"

finish "csv cli checks passed"
