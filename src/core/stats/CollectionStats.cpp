#include "stats/CollectionStats.h"

#include "stats/GroupTally.h"
#include "stats/PlayingTime.h"
#include "storage/DatabaseEx.h"
#include "storage/Lookups.h"
#include "storage/ReadTransaction.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// A post's amount in cents, as the list shows it with two decimals.
QString CentsOf(const char *column)
{
    return QStringLiteral("CAST(ROUND(%1 * 100) AS INTEGER)").arg(QLatin1String(column));
}

// "SELECT select FROM music ... WHERE (the scope)" with the joins the filter needs. False when
// the filter names something unknown.
bool ScopedQuery(const StatScope &scope, const QString &select, ItemQuery &query)
{
    const QString from = ItemColumns::FromFor(scope.filter.Columns());
    return !from.isEmpty()
        && CDatabaseEx::BuildItemQuery(query, QStringLiteral("SELECT ") + select + from, QString(), scope.recycle,
                                       scope.filter);
}

CStatement Prepared(CDatabase *db, const ItemQuery &query)
{
    CStatement stmt = db->Prepare(query.sql);
    for (int i = 0; stmt.IsValid() && i < query.values.size(); ++i)
        stmt.BindValue(i + 1, query.values.at(i));
    if (!stmt.IsValid())
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
    return stmt;
}

bool Finished(CDatabase *db, const CStatement &stmt)
{
    if (stmt.Failed()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return false;
    }
    return true;
}

bool ReportUnknown()
{
    CALYX_REPORT_DAO_ERROR(QStringLiteral("The filter names an unknown column."));
    return false;
}

bool IsBlank(const char *text, int length)
{
    for (int i = 0; i < length; ++i) {
        if (text[i] != ' ' && text[i] != '\t')
            return false;
    }
    return true;
}

// The tracks of the posts: their count read from the tracks' index by post (no sort), whatever
// the scope, since the other way, the scope's query once more, reads every post again.
bool CountTracks(CDatabase *db, std::vector<qint64> posts, qint64 &tracks)
{
    std::sort(posts.begin(), posts.end());
    CStatement stmt = Prepared(db, {QStringLiteral("SELECT music_id, COUNT(*) FROM tracks GROUP BY music_id"), {}});
    if (!stmt.IsValid())
        return false;
    while (stmt.Next()) {
        if (std::binary_search(posts.begin(), posts.end(), stmt.ColumnInt(0)))
            tracks += stmt.ColumnInt(1);
    }
    return Finished(db, stmt);
}

// The seconds of the tracks of these posts.
bool AddTrackLengths(CDatabase *db, const QVector<qint64> &posts, qint64 &seconds)
{
    CStatement stmt = Prepared(db, {QStringLiteral("SELECT length FROM tracks WHERE music_id = ?"), {}});
    if (!stmt.IsValid())
        return false;
    for (const qint64 post : posts) {
        stmt.Reset();
        stmt.BindInt(1, post);
        while (stmt.Next())
            seconds += qMax<qint64>(0, PlayingTime::Seconds(stmt.ColumnText(0)));
        if (!Finished(db, stmt))
            return false;
    }
    return true;
}

// What the scan selects for a dimension: the lookup's id (its names are read once, not joined
// to every row), or the key itself.
QString ScanColumn(const GroupDimensionInfo &info)
{
    return info.lookup ? QStringLiteral("music.") + QLatin1String(info.lookup->idColumn) : ItemGroups::KeySql(info.dimension);
}

// One pass over the scope's posts: each dimension's key, the amounts, and for the totals the
// loan, the in-collection flag and the length. The engine sorts to group, and one sort costs
// more than this whole pass for every dimension together, so the tallies are kept here.
bool Scan(CDatabase *db, const StatScope &scope, const QVector<GroupDimension> &dimensions, bool withTotals,
          StatFigures &figures)
{
    if (!db)
        return false;
    QStringList select;
    for (const GroupDimension dimension : dimensions)
        select << ScanColumn(ItemGroups::Info(dimension));
    const int amounts = int(select.size());
    select << CentsOf("music.value") << CentsOf("music.purchaseprice");
    if (withTotals)
        select << QStringLiteral("music.person_id") << QStringLiteral("music.incollection = 0") << QStringLiteral("music.length")
               << QStringLiteral("music.music_id");
    ItemQuery query;
    if (!ScopedQuery(scope, select.join(QStringLiteral(", ")), query))
        return ReportUnknown();
    const CReadTransaction snapshot(*db);
    CLookupNames names;
    if (!names.Load(*db))
        return false;
    CStatement stmt = Prepared(db, query);
    if (!stmt.IsValid())
        return false;
    std::vector<CGroupTally> tallies(size_t(dimensions.size()));
    CGroupTally lengths; // each distinct length read once
    StatTotals totals;
    std::vector<qint64> posts;
    QVector<qint64> withoutLength; // their tracks' lengths count
    const CLookupNames::Table &persons = names.Of(Lookups::Persons);
    while (stmt.Next()) {
        const qint64 valueCents = stmt.ColumnInt(amounts), paidCents = stmt.ColumnInt(amounts + 1);
        for (int i = 0; i < amounts; ++i)
            tallies[size_t(i)].Add(stmt, i, valueCents, paidCents);
        ++totals.posts;
        totals.valueCents += valueCents;
        totals.paidCents += paidCents;
        if (withTotals) {
            totals.onLoan += persons.Name(stmt.ColumnInt(amounts + 2)).isEmpty() ? 0 : 1;
            totals.notInCollection += stmt.ColumnInt(amounts + 3);
            const qint64 id = stmt.ColumnInt(amounts + 5);
            posts.push_back(id);
            lengths.Add(stmt, amounts + 4, 0, 0);
            int length = 0;
            const char *text = stmt.ColumnUtf8(amounts + 4, &length);
            if (IsBlank(text, length))
                withoutLength << id;
        }
    }
    if (!Finished(db, stmt))
        return false;
    StatFigures result;
    for (int i = 0; i < amounts; ++i) {
        const GroupDimensionInfo &info = ItemGroups::Info(dimensions.at(i));
        QVector<StatGroup> &groups = result.groups[int(info.dimension)];
        groups = tallies[size_t(i)].Groups(info.lookup ? &names.Of(*info.lookup) : nullptr);
        for (StatGroup &group : groups)
            group.name = ItemGroups::KeyName(info.dimension, group.key);
    }
    for (const StatGroup &length : lengths.Groups())
        totals.playingSeconds += qMax<qint64>(0, PlayingTime::Seconds(length.key.toString())) * length.posts;
    if (withTotals
        && (!CountTracks(db, std::move(posts), totals.tracks) || !AddTrackLengths(db, withoutLength, totals.playingSeconds)))
        return false;
    result.totals = totals;
    figures = result;
    return true;
}

} // namespace

namespace CollectionStats {

bool GroupPosts(CDatabase *db, const StatScope &scope, GroupDimension dimension, QVector<StatGroup> &groups)
{
    StatFigures figures;
    if (!Scan(db, scope, {dimension}, false, figures))
        return false;
    groups = figures.groups.value(int(dimension));
    return true;
}

bool Totals(CDatabase *db, const StatScope &scope, StatTotals &totals)
{
    StatFigures figures;
    if (!Scan(db, scope, {}, true, figures))
        return false;
    totals = figures.totals;
    return true;
}

bool Figures(CDatabase *db, const StatScope &scope, const QVector<GroupDimension> &dimensions, StatFigures &figures)
{
    return Scan(db, scope, dimensions, true, figures);
}

QString MoneyText(qint64 cents)
{
    const qint64 whole = std::llabs(cents);
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(whole / 100)
        .arg(whole % 100, 2, 10, QLatin1Char('0'));
}

QVector<QPair<QString, QString>> TotalLines(const StatTotals &totals)
{
    return {
        {QStringLiteral("Posts"), QString::number(totals.posts)},
        {QStringLiteral("Tracks"), QString::number(totals.tracks)},
        {QStringLiteral("Playing time"), PlayingTime::Text(totals.playingSeconds)},
        {QStringLiteral("Total value"), MoneyText(totals.valueCents)},
        {QStringLiteral("Total paid"), MoneyText(totals.paidCents)},
        {QStringLiteral("Posts on loan"), QString::number(totals.onLoan)},
        {QStringLiteral("Posts not in the collection"), QString::number(totals.notInCollection)},
    };
}

} // namespace CollectionStats
