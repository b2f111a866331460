#include "stats/CollectionStats.h"

#include "stats/GroupTally.h"
#include "stats/PlayingTime.h"
#include "storage/DatabaseEx.h"
#include "storage/ReadTransaction.h"

#include <cstdlib>
#include <vector>

namespace {

// A post's amount in cents, as the list shows it with two decimals.
QString CentsOf(const char *column)
{
    return QStringLiteral("CAST(ROUND(%1 * 100) AS INTEGER)").arg(QLatin1String(column));
}

// "SELECT select FROM music ... WHERE (the scope)" with the joins that columns and the filter
// need. False when the filter names something unknown.
bool ScopedQuery(const StatScope &scope, const QString &select, const QStringList &columns, ItemQuery &query)
{
    const QString from = ItemColumns::FromFor(columns + scope.filter.Columns());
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

// The posts' lengths tallied by their text, as seconds.
qint64 SecondsOf(const CGroupTally &lengths, bool *anyBlank)
{
    qint64 seconds = 0;
    for (const StatGroup &length : lengths.Groups()) {
        const QString text = length.key.toString();
        *anyBlank = *anyBlank || text.trimmed().isEmpty();
        seconds += qMax<qint64>(0, PlayingTime::Seconds(text)) * length.posts;
    }
    return seconds;
}

// Over the tracks of the scope's posts (of those whose own length is blank, with blankOnly):
// how many there are, or their lengths.
bool TrackFigures(CDatabase *db, const StatScope &scope, bool blankOnly, StatTotals &totals)
{
    ItemQuery posts;
    if (!ScopedQuery(scope, QStringLiteral("music.music_id"), {}, posts))
        return ReportUnknown();
    if (blankOnly)
        posts.sql += QStringLiteral(" AND trim(music.length) = ''");
    const QString select = blankOnly ? QStringLiteral("tracks.length") : QStringLiteral("COUNT(*)");
    CStatement stmt = Prepared(db, ItemQuery{QStringLiteral("SELECT %1 FROM tracks WHERE tracks.music_id IN (%2)")
                                                 .arg(select, posts.sql),
                                             posts.values});
    if (!stmt.IsValid())
        return false;
    CGroupTally lengths;
    while (stmt.Next()) {
        if (blankOnly)
            lengths.Add(stmt, 0, 0, 0);
        else
            totals.tracks = stmt.ColumnInt(0);
    }
    bool blank = false;
    totals.playingSeconds += SecondsOf(lengths, &blank);
    return Finished(db, stmt);
}

// One pass over the scope's posts: each dimension's key, the amounts, and for the totals the
// loan, the in-collection flag and the length. The engine sorts to group, and one sort costs
// more than this whole pass, so the tallies are kept here.
bool Scan(CDatabase *db, const StatScope &scope, const QVector<GroupDimension> &dimensions, bool withTotals,
          StatFigures &figures)
{
    if (!db)
        return false;
    QStringList select, columns;
    for (const GroupDimension dimension : dimensions) {
        select << ItemGroups::KeySql(dimension);
        columns << QLatin1String(ItemGroups::Info(dimension).column);
    }
    const int amounts = int(select.size());
    select << CentsOf("music.value") << CentsOf("music.purchaseprice");
    if (withTotals) {
        select << QStringLiteral("p.person_name <> ''") << QStringLiteral("music.incollection = 0")
               << QStringLiteral("music.length");
        columns << QStringLiteral("person_name");
    }
    ItemQuery query;
    if (!ScopedQuery(scope, select.join(QStringLiteral(", ")), columns, query))
        return ReportUnknown();
    const CReadTransaction snapshot(*db);
    CStatement stmt = Prepared(db, query);
    if (!stmt.IsValid())
        return false;
    std::vector<CGroupTally> tallies(size_t(dimensions.size()));
    CGroupTally lengths;
    StatTotals totals;
    while (stmt.Next()) {
        const qint64 valueCents = stmt.ColumnInt(amounts), paidCents = stmt.ColumnInt(amounts + 1);
        for (int i = 0; i < amounts; ++i)
            tallies[size_t(i)].Add(stmt, i, valueCents, paidCents);
        ++totals.posts;
        totals.valueCents += valueCents;
        totals.paidCents += paidCents;
        if (withTotals) {
            totals.onLoan += stmt.ColumnInt(amounts + 2);
            totals.notInCollection += stmt.ColumnInt(amounts + 3);
            lengths.Add(stmt, amounts + 4, 0, 0);
        }
    }
    if (!Finished(db, stmt))
        return false;
    StatFigures result;
    for (int i = 0; i < amounts; ++i) {
        QVector<StatGroup> &groups = result.groups[int(dimensions.at(i))];
        groups = tallies[size_t(i)].Groups();
        for (StatGroup &group : groups)
            group.name = ItemGroups::KeyName(dimensions.at(i), group.key);
    }
    if (withTotals) {
        bool anyBlank = false;
        totals.playingSeconds = SecondsOf(lengths, &anyBlank);
        if (!TrackFigures(db, scope, false, totals) || (anyBlank && !TrackFigures(db, scope, true, totals)))
            return false;
    }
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
