/*
 * Checks that the item list's reduced query, which joins only the lookups that the columns, order
 * or filter call for, returns what a full hand-written query returns. CFixture fills a temporary
 * catalog, both queries run on it with the same arguments, and CRows collects the rows of each for
 * comparison. Further tests cover names the query builder does not know and compare the record's
 * own base query with the hand-written one.
 */
#include "TempCatalog.h"

#include "storage/MusicRecord.h"

#include <QMap>
#include <gtest/gtest.h>

using TestSupport::CTempCatalog;

namespace {

// The item query with every column and every lookup, written out by hand: the oracle that the
// reduced list queries must agree with.
const char kFullQuery[] =
    "SELECT music.music_id, music.number, a.artist_name, music.title, type.type_name, music.year, music.length, "
    "c.cat_name, subcat.subcat_name, music.value, p.person_name, pf.purchasedfrom_name, music.purchasedate, "
    "music.frontimage, music.backimage, music.contents, music.notes, music.loandate, music.returndate, "
    "music_locations.location_name, music.grade, music.incollection, conditions.condition_name, "
    "music.purchaseprice, languages.language_name, countries.country_name, music.url, music_labels.label_name, "
    "music.labelnumber, music_studios.studio_name, music_producers.producer_name, music.ad, "
    "music_engineers.engineer_name, music.recordingdate, music.tourname, music_conductors.conductor_name, "
    "music_orchestras.orchestra_name, music.freedbid FROM (((((((((((((((music "
    "LEFT JOIN music_categories AS c ON music.cat_id = c.cat_id) "
    "LEFT JOIN music_artists AS a ON music.artist_id = a.artist_id) "
    "LEFT JOIN persons AS p ON music.person_id = p.person_id) "
    "LEFT JOIN music_subcategories AS subcat ON music.subcat_id = subcat.subcat_id) "
    "LEFT JOIN music_types AS type ON music.type_id = type.type_id) "
    "LEFT JOIN purchasedfrom AS pf ON music.purchasedfrom_id = pf.purchasedfrom_id) "
    "LEFT JOIN music_locations ON music.location_id = music_locations.location_id) "
    "LEFT JOIN conditions ON music.condition_id = conditions.condition_id) "
    "LEFT JOIN languages ON music.language_id = languages.language_id) "
    "LEFT JOIN countries ON music.country_id = countries.country_id) "
    "LEFT JOIN music_labels ON music.label_id = music_labels.label_id) "
    "LEFT JOIN music_studios ON music.studio_id = music_studios.studio_id) "
    "LEFT JOIN music_producers ON music.producer_id = music_producers.producer_id) "
    "LEFT JOIN music_engineers ON music.engineer_id = music_engineers.engineer_id) "
    "LEFT JOIN music_conductors ON music.conductor_id = music_conductors.conductor_id) "
    "LEFT JOIN music_orchestras ON music.orchestra_id = music_orchestras.orchestra_id";

// The same columns in the same order as in the SELECT list above, without music_id. They are bare
// names with no table prefix, the form the query builder recognises.
const QStringList kAllColumns = {
    QStringLiteral("number"), QStringLiteral("artist_name"), QStringLiteral("title"), QStringLiteral("type_name"),
    QStringLiteral("year"), QStringLiteral("length"), QStringLiteral("cat_name"), QStringLiteral("subcat_name"),
    QStringLiteral("value"), QStringLiteral("person_name"), QStringLiteral("purchasedfrom_name"),
    QStringLiteral("purchasedate"), QStringLiteral("frontimage"), QStringLiteral("backimage"),
    QStringLiteral("contents"), QStringLiteral("notes"), QStringLiteral("loandate"), QStringLiteral("returndate"),
    QStringLiteral("location_name"), QStringLiteral("grade"), QStringLiteral("incollection"),
    QStringLiteral("condition_name"), QStringLiteral("purchaseprice"), QStringLiteral("language_name"),
    QStringLiteral("country_name"), QStringLiteral("url"), QStringLiteral("label_name"),
    QStringLiteral("labelnumber"), QStringLiteral("studio_name"), QStringLiteral("producer_name"),
    QStringLiteral("ad"), QStringLiteral("engineer_name"), QStringLiteral("recordingdate"),
    QStringLiteral("tourname"), QStringLiteral("conductor_name"), QStringLiteral("orchestra_name"),
    QStringLiteral("freedbid"),
};

// Keeps a result in two forms: ids holds the arrival order and any duplicate, byId holds the
// cells. Comparing both catches wrong order, repeated rows and wrong values, while byId alone
// would hide the first two.
class CRows final : public IRowSink
{
public:
    void AddRow(qint32 id, const QString *cells, int count) override
    {
        QStringList row;
        // The row is as long as the count passed in, so two queries that deliver different numbers
        // of cells compare as unequal.
        for (int i = 0; i < count; ++i)
            row << cells[i];
        ids.append(id);
        byId.insert(id, row);
    }
    QVector<qint32> ids;
    QMap<qint32, QStringList> byId;
};

// Items with names that differ only in case, lookups left empty, and one item in the bin.
struct CFixture
{
    // Members are built before this body runs, so catalog and record are ready to use here.
    CFixture()
    {
        // The texts are UTF-8 because of the ö. ABBA and abba, björk and BJÖRK, and Polar and
        // polar test matching without case, and each title occurs once so that it can settle the
        // sort order.
        const struct
        {
            const char *artist, *title, *genre, *label, *type;
            int year;
        } items[] = {
            {"ABBA", "Gold", "Pop", "Polar", "CD", 1992},
            {"björk", "Debut", "Pop", "One Little", "CD", 1993},
            {"BJÖRK", "Post", "Electronic", "", "LP", 1995},
            {"Zappa", "Hot Rats", "", "Bizarre", "", 1969},
            {"", "Untitled", "Jazz", "Blue Note", "LP", 1959},
            {"abba", "Arrival", "Pop", "polar", "", 1976},
        };
        for (const auto &i : items) {
            MusicItem item;
            item.artistName = QString::fromUtf8(i.artist);
            item.title = QString::fromUtf8(i.title);
            item.genreName = QString::fromUtf8(i.genre);
            item.labelName = QString::fromUtf8(i.label);
            item.typeName = QString::fromUtf8(i.type);
            item.year = i.year;
            // The year drives the remaining fields so that they vary without extra table columns.
            // For 1993 the value is "33.5", because 1993 % 40 is 33.
            item.value = QString::number(i.year % 40) + QStringLiteral(".5");
            // 1 + year % 12 stays within 1 to 12, so the date is valid for any year: 1992 gives
            // January and 1993 gives February.
            item.purchaseDate = QDateTime(QDate(i.year, 1 + i.year % 12, 1), QTime(10, 0));
            item.inCollection = i.year % 2;
            ids.append(record.AddItem(catalog.db(), item));
        }
        // Takes "Arrival" out of ids, which leaves the five live items. The false below sends it
        // to the recycle bin instead of removing it for good, and it is the row that the recycle
        // bin case finds.
        binned = ids.takeLast();
        record.DeleteItem(catalog.db(), binned, false);
    }
    // Declared first and therefore destroyed last, after the members that were filled from it.
    CTempCatalog catalog;
    CMusicRecord record;
    QVector<qint32> ids;
    qint32 binned = -1;
};

// The value is decoded as UTF-8 so that a search for Björk matches the stored text; column names
// are plain ASCII.
FilterPattern Where(const char *column, const char *value, MatchMode mode = MatchMode::Equals)
{
    return FilterPattern{QLatin1String(column), QString::fromUtf8(value), mode};
}

// The join matters only with two or more patterns, so cases with a single pattern leave it at And.
ItemFilter Patterns(const QVector<FilterPattern> &patterns, FilterJoin join = FilterJoin::And)
{
    ItemFilter filter;
    filter.patterns = patterns;
    filter.join = join;
    return filter;
}

} // namespace

TEST(ListQuery, GivesTheSameRowsAsTheFullQuery)
{
    CFixture f;
    // Six items were added and one was binned. Stopping here avoids a run of misleading mismatches
    // if the fixture itself failed.
    ASSERT_EQ(f.ids.size(), 5);
    const QStringList shown = {QStringLiteral("artist_name"), QStringLiteral("title"), QStringLiteral("year")};
    // Every order ends with the unique title, so the row order is fully defined.
    const struct
    {
        const char *name;
        QStringList columns;
        // An empty text means no sorting, which needs the special treatment further down.
        QString order;
        ItemFilter filter;
        bool recycle;
        // Shown, sorted and searched columns all count, each lookup once. The Or case needs three:
        // type_name is shown, artist_name and cat_name are searched. The folder case needs only
        // the artist, because music.cat_id is a column of the music table itself. With no column
        // shown, the sort on artist_name still needs one.
        int joins; // lookups the reduced query joins
    } cases[] = {
        {"default columns and order", shown, QStringLiteral("artist_name ASC, title ASC"), ItemFilter(), false, 1},
        {"the recycle bin", shown, QStringLiteral("artist_name ASC, title ASC"), ItemFilter(), true, 1},
        {"no lookup at all", {QStringLiteral("title"), QStringLiteral("year")}, QStringLiteral("year DESC, title"),
         ItemFilter(), false, 0},
        {"sorted on a hidden lookup", {QStringLiteral("title")}, QStringLiteral("cat_name DESC, title DESC"),
         ItemFilter(), false, 1},
        {"searched on a hidden lookup", {QStringLiteral("year")}, QStringLiteral("title"),
         Patterns({Where("label_name", "POLAR")}), false, 1},
        {"contains on a hidden lookup", {QStringLiteral("title")}, QStringLiteral("title"),
         Patterns({Where("label_name", "o", MatchMode::Contains)}), false, 1},
        {"or across two lookups", {QStringLiteral("type_name")}, QStringLiteral("title ASC"),
         Patterns({Where("artist_name", "Björk"), Where("cat_name", "jazz")}, FilterJoin::Or), false, 3},
        {"a folder", {QStringLiteral("artist_name"), QStringLiteral("title")}, QStringLiteral("title DESC"),
         ItemFilter::ForFolder(QStringLiteral("music.cat_id"), 1), false, 1},
        {"every column", kAllColumns, QStringLiteral("purchasedate ASC, title ASC"), ItemFilter(), false, 16},
        {"no column shown", {}, QStringLiteral("artist_name ASC, title ASC"), ItemFilter(), false, 1},
        {"no order", shown, QString(), ItemFilter(), false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Built here just to count its joins; the rows to compare come from FillItemList below.
        const QString reduced = f.record.GetListQuery(c.columns, c.order, c.filter);
        EXPECT_EQ(reduced.count(QStringLiteral("LEFT JOIN")), c.joins) << qPrintable(reduced);

        CRows expected;
        // The oracle gets the same order, bin flag, filter and columns as the reduced query, so
        // only the query text differs between the two calls.
        ASSERT_TRUE(CDatabaseEx::FillRecordList(f.catalog.db(), expected, QLatin1String(kFullQuery),
                                                QStringLiteral("music_id"), c.order, c.recycle, c.filter,
                                                c.columns));
        CRows actual;
        ASSERT_TRUE(f.record.FillItemList(f.catalog.db(), actual, c.order, c.recycle, c.filter, c.columns));
        // Two empty results would agree and prove nothing, so each case must select at least one
        // row. The folder case therefore depends on category id 1 having a live item.
        EXPECT_FALSE(expected.ids.isEmpty());
        if (c.order.isEmpty()) { // the engine may hand unordered rows out in any order
            // Sorting both id lists leaves a comparison of the sets. byId needs no such step,
            // since a QMap is ordered by its key.
            std::sort(expected.ids.begin(), expected.ids.end());
            std::sort(actual.ids.begin(), actual.ids.end());
        }
        EXPECT_EQ(actual.ids, expected.ids);
        EXPECT_EQ(actual.byId, expected.byId);
    }
    // Errors are collected in the sink over all cases, so one check at the end covers them.
    EXPECT_TRUE(f.catalog.sink().messages.isEmpty());
}

TEST(ListQuery, UnknownNamesFallBackToTheFullQueryAndAreReported)
{
    CFixture f;
    const struct
    {
        const char *name;
        QStringList columns;
        QString order;
        // The last case names a real column but puts its table in front, and that counts as
        // unknown as well.
        ItemFilter filter;
    } cases[] = {
        {"a shown column", {QStringLiteral("nosuch")}, QString(), ItemFilter()},
        {"a sort column", {QStringLiteral("title")}, QStringLiteral("nosuch ASC"), ItemFilter()},
        {"a search column", {QStringLiteral("title")}, QString(), Patterns({Where("music.title", "Gold")})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One unknown name is enough to give up the reduction. The full query is returned
        // unchanged, so running it still meets the bad name and the database reports it.
        EXPECT_EQ(f.record.GetListQuery(c.columns, c.order, c.filter), f.record.GetBaseQuery());
        // The sink keeps messages from earlier cases. Clearing it makes the count below mean
        // exactly one report for this case.
        f.catalog.sink().messages.clear();
        CRows rows;
        EXPECT_FALSE(f.record.FillItemList(f.catalog.db(), rows, c.order, false, c.filter, c.columns));
        EXPECT_EQ(f.catalog.sink().messages.size(), 1);
    }
}

TEST(ListQuery, TheBaseQueryReadsWhatTheFullQueryReads)
{
    CFixture f;
    CRows expected;
    CRows actual;
    ASSERT_TRUE(CDatabaseEx::FillRecordList(f.catalog.db(), expected, QLatin1String(kFullQuery),
                                            QStringLiteral("music_id"), QStringLiteral("title"), false,
                                            ItemFilter(), kAllColumns));
    // Asking for every column compares all 37 cells of each row, and sorting on the unique title
    // makes the two id lists comparable position by position.
    ASSERT_TRUE(CDatabaseEx::FillRecordList(f.catalog.db(), actual, f.record.GetBaseQuery(),
                                            QStringLiteral("music_id"), QStringLiteral("title"), false,
                                            ItemFilter(), kAllColumns));
    EXPECT_EQ(actual.ids, expected.ids);
    EXPECT_EQ(actual.byId, expected.byId);
}
