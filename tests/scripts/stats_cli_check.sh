#!/usr/bin/env bash
# calyx-music-cli stats: groups and totals of a catalog counted by hand, the scope options and
# the exit statuses.
set -uo pipefail
source "$(dirname "$0")/cli_check_common.sh"

"$cli" new "$cat" || exit 1
"$cli" add "$cat" artist_name=A title=One cat_name=Rock year=1971 value=10.50 purchaseprice=8 \
    'purchasedate=2020-05-01 00:00:00' length=40:00 >/dev/null
"$cli" add "$cat" artist_name=A title=Two cat_name=rock year=1979 value=4.25 'track=1|x|3:30' 'track=2|y|4:30' >/dev/null
"$cli" add "$cat" artist_name=B title=Three cat_name=Jazz year=1900 value=20 >/dev/null
"$cli" add "$cat" artist_name=C title=Four year=1985 value=1 >/dev/null
"$cli" add "$cat" artist_name=D title=Gone cat_name=Jazz year=1975 value=100 deleted=1 >/dev/null

check "by genre" "$(printf 'Rock\t2\t14.75\nJazz\t1\t20.00\n(none)\t1\t1.00')" "$("$cli" stats "$cat" --by genre)"
check "by decade" "$(printf '1970s\t2\t14.75\n1980s\t1\t1.00\n(none)\t1\t20.00')" "$("$cli" stats "$cat" --by decade)"
check "by year bought" "$(printf '(none)\t3\t25.25\n2020\t1\t10.50')" "$("$cli" stats "$cat" --by year-bought)"
check "recycle bin" "$(printf 'Jazz\t1\t100.00')" "$("$cli" stats "$cat" --by genre --recycle)"
check "search, or" "$(printf '1980s\t1\t1.00\n(none)\t1\t20.00')" \
    "$("$cli" stats "$cat" --by decade --where cat_name=JAZZ --where year=1985 --or)"
check "contains" "$(printf 'Rock\t2\t14.75')" "$("$cli" stats "$cat" --by genre --contains cat_name=oc)"
check "totals" "$(printf 'Posts\t4\nTracks\t2\nPlaying time\t0:48:00\nTotal value\t35.75\nTotal paid\t8.00\nPosts on loan\t0\nPosts not in the collection\t0')" \
    "$("$cli" stats "$cat")"
check "unknown grouping" 2 "$(status "$cli" stats "$cat" --by colour)"
check "unknown column" 2 "$(status "$cli" stats "$cat" --where colour=red)"
check "--by without a value" 2 "$(status "$cli" stats "$cat" --by)"
check "missing catalog" 1 "$(status "$cli" stats "$work/none.muf")"

finish "all stats checks passed"
