/*
 * Checks how an order, a recycle bin scope and a filter become SQL, and how the rows found become
 * display text. The builder tests need no database: they compare the SQL string and its bound
 * values. The list tests fill a temporary catalog and collect what the row sink is handed. One
 * rule runs through them: column names must be known result columns, while the values searched for
 * are bound as parameters and do not enter the SQL text.
 */
#include "TempCatalog.h"

#include "storage/MusicRecord.h"

#include <QLocale>
#include <gtest/gtest.h>

using TestSupport::CTempCatalog;

namespace {

// Collects what FillItemList delivers. Both lists grow together, so the same index in ids and rows
// means the same item.
class CRows final : public IRowSink
{
public:
    // Copies the strings out of the array, so nothing here depends on how long the caller keeps
    // it.
    void AddRow(qint32 id, const QString *cells, int count) override
    {
        ids.append(id);
        QStringList row;
        for (int i = 0; i < count; ++i)
            row << cells[i];
        rows.append(row);
    }
    QVector<qint32> ids;
    QVector<QStringList> rows;
};

qint32 Add(CDatabase *db, const QString &artist, const QString &title, int year)
{
    MusicItem item;
    item.artistName = artist;
    item.title = title;
    item.year = year;
    return CMusicRecord().AddItem(db, item);
}

// Names a column by its plain result name; the builder adds the table prefix.
FilterPattern Where(const char *column, const QString &value, MatchMode mode = MatchMode::Equals)
{
    return FilterPattern{QLatin1String(column), value, mode};
}

} // namespace

TEST(BuildItemQuery, AppendsDeletedFilterAndOrder)
{
    const QString base = QStringLiteral("B");
    ItemQuery query;
    ASSERT_TRUE(CDatabaseEx::BuildItemQuery(query, base, QStringLiteral("title ASC"), false, ItemFilter()));
    // The base is copied unchanged and the rest appended. The plain name title comes out as
    // music.title in the ORDER BY.
    EXPECT_EQ(query.sql, QStringLiteral("B WHERE deleted = 0 ORDER BY music.title ASC"));
    EXPECT_TRUE(query.values.isEmpty());

    ASSERT_TRUE(CDatabaseEx::BuildItemQuery(query, base, QString(), true,
                                            ItemFilter::ForFolder(QStringLiteral("music.artist_id"), 3)));
    // An empty order leaves out ORDER BY altogether, and the recycle flag turns into deleted = 1.
    // The folder id is a parameter like any other value.
    EXPECT_EQ(query.sql, QStringLiteral("B WHERE deleted = 1 AND (music.artist_id = ?)"));
    EXPECT_EQ(query.values, QVector<QVariant>{QVariant(qlonglong(3))});

    ItemFilter search;
    search.join = FilterJoin::Or;
    search.patterns = {Where("artist_name", QStringLiteral("A")), Where("year", QStringLiteral("1999"))};
    ASSERT_TRUE(CDatabaseEx::BuildItemQuery(query, base, QStringLiteral("artist_name, year DESC"), false, search));
    // The brackets matter: AND binds tighter than OR, so without them deleted items from 1999
    // would match too. A column without a direction gets ASC.
    EXPECT_EQ(query.sql, QStringLiteral("B WHERE deleted = 0 AND (a.artist_name = ? OR music.year = ?) "
                                        "ORDER BY a.artist_name ASC, music.year DESC"));
    // The text for the user puts quotes around a text value but not around a number.
    EXPECT_EQ(search.DisplayText(), QStringLiteral("artist_name = \"A\" OR year = 1999"));
}

TEST(BuildItemQuery, RejectsNamesThatAreNotResultColumns)
{
    ItemFilter badPattern;
    badPattern.patterns = {Where("title = title OR 1", QStringLiteral("x"))};
    // Each case puts the bad name in a different place: order column, direction, pattern column
    // and folder column. All must be refused, since names cannot be bound as parameters.
    const struct
    {
        const char *name;
        QString order;
        ItemFilter filter;
    } cases[] = {
        {"unknown order column", QStringLiteral("nosuch ASC"), ItemFilter()},
        {"SQL in the order", QStringLiteral("title; DROP TABLE music"), ItemFilter()},
        {"bad direction", QStringLiteral("title UP"), ItemFilter()},
        {"SQL as a pattern column", QString(), badPattern},
        {"folder column not a reference", QString(), ItemFilter::ForFolder(QStringLiteral("1=1 OR music.artist_id"), 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ItemQuery query;
        // A marker to show that a refused build leaves the caller's query as it was.
        query.sql = QStringLiteral("untouched");
        EXPECT_FALSE(CDatabaseEx::BuildItemQuery(query, QStringLiteral("B"), c.order, false, c.filter));
        EXPECT_EQ(query.sql, QStringLiteral("untouched"));
    }
}

TEST(FillItemList, PatternValuesAreBoundNeverColumns)
{
    CTempCatalog catalog;
    CDatabase *db = catalog.db();
    // The items are picked for their awkward values: a title equal to a column name, a quotation
    // mark and a letter beyond ASCII.
    const qint32 gold = Add(db, QStringLiteral("ABBA"), QStringLiteral("Gold"), 1992);
    const qint32 named = Add(db, QStringLiteral("Title Band"), QStringLiteral("title"), 1999);
    const qint32 quoted = Add(db, QStringLiteral("Q"), QStringLiteral("12\" Mix"), 1985);
    const qint32 bjork = Add(db, QStringLiteral("BJÖRK"), QStringLiteral("Debut"), 1993);

    // Expected ids stand in the order of adding, because the list is sorted by music_id. A year of
    // "19x9" matches nothing but is no error. TRUE finds all four items, as Add leaves
    // inCollection at its default and that counts as yes.
    const struct
    {
        const char *name;
        QVector<FilterPattern> patterns;
        FilterJoin join;
        QVector<qint32> expected;
    } cases[] = {
        {"a value that names a column", {Where("title", QStringLiteral("title"))}, FilterJoin::And, {named}},
        {"a value with a quote", {Where("title", QStringLiteral("12\" mix"))}, FilterJoin::And, {quoted}},
        {"case for every letter", {Where("artist_name", QStringLiteral("björk"))}, FilterJoin::And, {bjork}},
        {"ascii case", {Where("artist_name", QStringLiteral("abba"))}, FilterJoin::And, {gold}},
        {"or", {Where("artist_name", QStringLiteral("abba")), Where("year", QStringLiteral("1993"))}, FilterJoin::Or,
         {gold, bjork}},
        {"and", {Where("artist_name", QStringLiteral("abba")), Where("year", QStringLiteral("1993"))}, FilterJoin::And,
         {}},
        {"a number that is not one", {Where("year", QStringLiteral("19x9"))}, FilterJoin::And, {}},
        {"contains", {Where("title", QStringLiteral("MIX"), MatchMode::Contains)}, FilterJoin::And, {quoted}},
        {"contains beyond ascii", {Where("artist_name", QStringLiteral("jö"), MatchMode::Contains)}, FilterJoin::And,
         {bjork}},
        {"yes/no", {Where("incollection", QStringLiteral("TRUE"))}, FilterJoin::And, {gold, named, quoted, bjork}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ItemFilter filter;
        filter.patterns = c.patterns;
        filter.join = c.join;
        CRows rows;
        // The sort column need not be among the columns shown: only the title is requested here.
        ASSERT_TRUE(CMusicRecord().FillItemList(db, rows, QStringLiteral("music_id"), false, filter,
                                                {QStringLiteral("title")}));
        EXPECT_EQ(rows.ids, c.expected);
    }
}

TEST(FillItemList, SortsWithoutCaseAndRendersByColumnType)
{
    CTempCatalog catalog;
    CDatabase *db = catalog.db();
    // This item is stored first, so its spelling of the artist is the one that the later "Émile"
    // will share.
    MusicItem item;
    item.artistName = QStringLiteral("émile");
    item.title = QStringLiteral("B");
    item.value = QStringLiteral("12.5");
    item.inCollection = 0;
    item.purchaseDate = QDateTime(QDate(2001, 2, 3), QTime(14, 15, 16));
    CMusicRecord record;
    ASSERT_NE(record.AddItem(db, item), -1);
    Add(db, QStringLiteral("Zappa"), QStringLiteral("A"), 1970);
    Add(db, QStringLiteral("ABBA"), QStringLiteral("Gold"), 1992);
    Add(db, QStringLiteral("Émile"), QStringLiteral("A"), 2000);

    CRows rows;
    ASSERT_TRUE(record.FillItemList(db, rows, QStringLiteral("artist_name ASC, title ASC"), false, ItemFilter(),
                                    {QStringLiteral("artist_name"), QStringLiteral("title"), QStringLiteral("value"),
                                     QStringLiteral("incollection"), QStringLiteral("purchasedate"),
                                     QStringLiteral("recordingdate")}));
    // Accented letters sort with their base letter; "Émile" found the artist "émile" already
    // stored. A date that is not set shows nothing.
    ASSERT_EQ(rows.rows.size(), 4);
    EXPECT_EQ(rows.rows[0].first(), QStringLiteral("ABBA"));
    EXPECT_EQ(rows.rows[0][5], QString());
    // Both rows have the same artist, so the title decides: A comes first although it was added
    // last.
    EXPECT_EQ(rows.rows[1].mid(0, 2), (QStringList{QStringLiteral("émile"), QStringLiteral("A")}));
    // The value gains a second decimal, 0 is shown as No, and the time of day is dropped from the
    // purchase date.
    EXPECT_EQ(rows.rows[2], (QStringList{QStringLiteral("émile"), QStringLiteral("B"), QStringLiteral("12.50"),
                                          QStringLiteral("No"), QLocale().toString(QDate(2001, 2, 3), QLocale::ShortFormat),
                                          QString()}));
    EXPECT_EQ(rows.rows[3].first(), QStringLiteral("Zappa"));
    EXPECT_EQ(rows.rows[3][3], QStringLiteral("Yes"));
}

TEST(FillItemList, ScopesToTheRecycleBinOrOutside)
{
    CTempCatalog catalog;
    CDatabase *db = catalog.db();
    CMusicRecord record;
    // Artist and year are the same for both items, so only the scope can tell them apart.
    const qint32 kept = Add(db, QStringLiteral("A"), QStringLiteral("Kept"), 1999);
    const qint32 binned = Add(db, QStringLiteral("A"), QStringLiteral("Binned"), 1999);
    ASSERT_TRUE(record.DeleteItem(db, binned, false));
    ItemFilter filter;
    filter.patterns = {Where("year", QStringLiteral("1999"))};
    for (const bool recycle : {false, true}) {
        CRows rows;
        // With no order and no columns the sink still receives the id of each match.
        ASSERT_TRUE(record.FillItemList(db, rows, QString(), recycle, filter, {}));
        EXPECT_EQ(rows.ids, QVector<qint32>{recycle ? binned : kept});
    }
    CRows rows;
    // An unknown display column makes the call fail and leaves a message, rather than an empty
    // list without a reason.
    EXPECT_FALSE(record.FillItemList(db, rows, QString(), false, ItemFilter(), {QStringLiteral("nosuch")}));
    EXPECT_FALSE(catalog.sink().messages.isEmpty());
}

TEST(VariantToText, RendersEachKind)
{
    // A zero amount is a real value and shows as 0.00, while a null gives empty text. Midnight on
    // 30 December 1899 means no date, whether it arrives as text or as a QDateTime.
    const struct
    {
        QVariant value;
        FieldKind kind;
        QString text;
    } cases[] = {
        {QVariant(12.5), FieldKind::Real, QStringLiteral("12.50")},
        {QVariant(0.0), FieldKind::Real, QStringLiteral("0.00")},
        {QVariant(qlonglong(-7)), FieldKind::Integer, QStringLiteral("-7")},
        {QVariant(qlonglong(1)), FieldKind::Boolean, QStringLiteral("Yes")},
        {QVariant(qlonglong(0)), FieldKind::Boolean, QStringLiteral("No")},
        {QVariant(), FieldKind::Text, QString()},
        {QVariant(QStringLiteral("2001-02-03 14:15:16")), FieldKind::Date,
         QLocale().toString(QDate(2001, 2, 3), QLocale::ShortFormat)},
        {QVariant(QStringLiteral("as is")), FieldKind::Text, QStringLiteral("as is")},
        {QVariant(QStringLiteral("1899-12-30 00:00:00")), FieldKind::Date, QString()}, // not set
        {QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), FieldKind::Date, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CDatabaseEx::VariantToText(c.value, c.kind), c.text);
}
