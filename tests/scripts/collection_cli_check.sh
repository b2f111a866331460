#!/usr/bin/env bash
# Drives calyx-music-cli's import-collection and export-tellico end to end, with their exit statuses.
set -uo pipefail
source "$(dirname "$0")/cli_check_common.sh"
fixtures="$CALYX_FIXTURES/collection"

"$cli" new "$cat" >/dev/null 2>&1
before="$(sha256sum "$cat" | cut -d' ' -f1)"
check "dry run counts" "Tellico: 2 new, 0 duplicates" "$("$cli" import-collection "$cat" "$fixtures/tellico_music.xml" --dry-run)"
check "dry run leaves the catalog byte-identical" "$before" "$(sha256sum "$cat" | cut -d' ' -f1)"
head -c 700 "$fixtures/tellico_music.xml" >"$work/cut.xml"
check "a cut file fails" 1 "$(status "$cli" import-collection "$cat" "$work/cut.xml")"
told="$("$cli" import-collection "$cat" "$work/cut.xml" 2>&1)"
check "a cut file says why" "yes" "$(grep -q 'cut short.*Nothing was imported' <<<"$told" && echo yes)"
check "a cut file leaves the catalog byte-identical" "$before" "$(sha256sum "$cat" | cut -d' ' -f1)"
check "usage" 2 "$(status "$cli" import-collection "$cat")"

for f in tellico_music.xml musicinfo.xml gcstar_music.gcs datacrow_music.xml; do
    check "import $f" 0 "$(status "$cli" import-collection "$cat" "$fixtures/$f")"
done
check "re-import finds only duplicates" "$(printf 'GCstar: 0 new, 1 duplicates\n0 imported')" \
    "$("$cli" import-collection "$cat" "$fixtures/gcstar_music.gcs")"
check "covers copied into the image folder" 3 "$(ls "$work/data/Norvane Data/Calyx Music/Images" | wc -l)"

check "export" 0 "$(status "$cli" export-tellico "$cat" "$work/out.tc" --order 'title ASC')"
check "export is a zip archive" "PK" "$(head -c 2 "$work/out.tc")"
check "export with an unknown column" 2 "$(status "$cli" export-tellico "$cat" "$work/x.tc" --where colour=red)"
check "export to a folder that does not exist" 1 "$(status "$cli" export-tellico "$cat" "$work/no/x.tc")"
"$cli" new "$work/empty.muf" >/dev/null 2>&1
check "the export imports back" "$(printf 'Tellico: 6 new, 0 duplicates\n6 imported')" \
    "$("$cli" import-collection "$work/empty.muf" "$work/out.tc")"
columns=artist_name,title,year,cat_name,grade,purchaseprice,label_name,notes
check "the same posts" "$("$cli" list "$cat" --columns $columns --order 'title ASC' | cut -f2-)" \
    "$("$cli" list "$work/empty.muf" --columns $columns --order 'title ASC' | cut -f2-)"

finish "all collection CLI checks passed"
