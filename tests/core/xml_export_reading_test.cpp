#include "XmlExportFixture.h"
#include "output/XmlExport.h"

#include <sched.h>

using namespace TestSupport;

namespace {

// The calling thread runs on one of its cores until this ends, as under `taskset -c N`.
class COneCore final
{
public:
    COneCore()
    {
        sched_getaffinity(0, sizeof m_old, &m_old);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &m_old)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        m_bSet = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~COneCore() { sched_setaffinity(0, sizeof m_old, &m_old); }
    bool IsSet() const { return m_bSet; }

private:
    cpu_set_t m_old;
    bool m_bSet = false;
};

class XmlExportReadingTest : public CXmlExportFixture
{
protected:
    // Posts whose tracks lie in the tracks table in every way editing leaves them, in the genre
    // "Kept": tracks saved together, a track added after other posts were saved, tracks
    // renumbered against the order they were saved in, a track removed from the middle, equal
    // track numbers, no tracks.
    void AddPostsOfEveryTrackLayout()
    {
        const auto tracks = [](std::initializer_list<const char *> titles) {
            CTrackArray made;
            int number = 0;
            for (const char *title : titles)
                made << Track(++number, QLatin1String(title));
            return made;
        };
        const QString kept = QStringLiteral("Kept");
        Add(QStringLiteral("A"), QStringLiteral("Saved together"), kept, tracks({"One", "Two", "Three"}));
        const qint32 later = Add(QStringLiteral("B"), QStringLiteral("Added to later"), kept, tracks({"One", "Two"}));
        const qint32 renumbered = Add(QStringLiteral("C"), QStringLiteral("Renumbered"), kept, tracks({"One", "Two", "Three"}));
        const qint32 removed = Add(QStringLiteral("D"), QStringLiteral("Removed from"), kept, tracks({"One", "Two", "Three"}));
        CTrackArray equal = tracks({"First of two", "Second of two"});
        equal[1].trackNumber = 1;
        Add(QStringLiteral("E"), QStringLiteral("Equal numbers"), kept, equal);
        Add(QStringLiteral("F"), QStringLiteral("No tracks"), kept);
        const QString edits[] = {
            QStringLiteral("INSERT INTO tracks (tracknumber, title, music_id) VALUES (3, 'Three', %1)").arg(later),
            QStringLiteral("UPDATE tracks SET tracknumber = 4 WHERE music_id = %1 AND title = 'One'").arg(renumbered),
            QStringLiteral("DELETE FROM tracks WHERE music_id = %1 AND title = 'Two'").arg(removed),
        };
        for (const QString &edit : edits)
            ASSERT_TRUE(m_catalog.db()->Execute(edit)) << edit.toStdString();
    }

    // The export of the list against the posts written one by one in the list's order.
    void ExpectExportEqualsOneByOne(const ItemFilter &filter, const char *what)
    {
        const QString order = QStringLiteral("title DESC");
        ListedIds listed;
        ASSERT_TRUE(m_record.FillItemList(m_catalog.db(), listed, order, false, filter, {}));
        const QString oneByOne = WrittenOneByOne(listed.ids);
        ASSERT_FALSE(oneByOne.isEmpty());
        const QString exported = m_catalog.filePath(QStringLiteral("list.xml"));
        ASSERT_TRUE(ExportXml(m_catalog.db(), filter, order, false, exported)) << what;
        EXPECT_EQ(ReadAll(exported), oneByOne) << what;
    }

    static ItemFilter KeptGenre()
    {
        ItemFilter filter;
        filter.patterns.append(FilterPattern{QStringLiteral("cat_name"), QStringLiteral("Kept"), MatchMode::Equals});
        return filter;
    }

    int CacheSize()
    {
        CStatement stmt = m_catalog.db()->Prepare(QStringLiteral("PRAGMA cache_size"));
        return stmt.Next() ? int(stmt.ColumnInt(0)) : 0;
    }
};

} // namespace

// A large export finds where each post's tracks lie in one pass and reads them as one range of
// rows; posts whose tracks editing has scattered must still come out whole and in track order,
// on every way the export reads: the caller's connection, connections of its own on one core,
// workers on several.
TEST_F(XmlExportReadingTest, TracksOfEveryLayoutComeOutAsWrittenOneByOne)
{
    AddPostsOfEveryTrackLayout();
    ExpectExportEqualsOneByOne(ItemFilter(), "a small catalog");

    {
        CTransaction transaction(*m_catalog.db());
        AddMany(2600);
        ASSERT_TRUE(transaction.Commit());
    }
    ExpectExportEqualsOneByOne(KeptGenre(), "a few posts of a large catalog");
    ExpectExportEqualsOneByOne(ItemFilter(), "a large catalog on every core");
    const COneCore oneCore;
    ASSERT_TRUE(oneCore.IsSet());
    const int cacheSize = CacheSize();
    ExpectExportEqualsOneByOne(ItemFilter(), "a large catalog on one core");
    EXPECT_EQ(CacheSize(), cacheSize) << "the caller's connection keeps its own settings";
}

// On one core a large export reads on connections of its own; a Cancel between parts still
// leaves the old file, and progress still counts every post.
TEST_F(XmlExportReadingTest, OnOneCoreCancelKeepsTheOldFileAndProgressCounts)
{
    {
        CTransaction transaction(*m_catalog.db());
        AddMany(2600);
        ASSERT_TRUE(transaction.Commit());
    }
    const COneCore oneCore;
    ASSERT_TRUE(oneCore.IsSet());
    const QString path = m_catalog.filePath(QStringLiteral("out.xml"));
    qint64 last = -1;
    ASSERT_TRUE(ExportXml(m_catalog.db(), ItemFilter(), QString(), false, path, QString(), [&](qint64 done, qint64) {
        EXPECT_GE(done, last);
        last = done;
        return true;
    }));
    EXPECT_EQ(last, 2600);
    const QString complete = ReadAll(path);
    EXPECT_EQ(Texts(complete, QStringLiteral("TITLE")).size(), 2600);

    EXPECT_FALSE(ExportXml(m_catalog.db(), ItemFilter(), QString(), false, path, QString(),
                           [](qint64 done, qint64) { return done < 1000; }));
    EXPECT_EQ(ReadAll(path), complete);
}

// The export looks posts' tracks and list values up by id in tables indexed by id while the
// ids are about as many as the rows; ids far apart (most rows removed, or set elsewhere) are
// searched for instead, and must give the same document.
TEST_F(XmlExportReadingTest, PostsAndValuesWithIdsFarApartComeOutAsWrittenOneByOne)
{
    CTrackArray tracks = {Track(1, QStringLiteral("One")), Track(2, QStringLiteral("Two"))};
    tracks[1].artistName = QStringLiteral("Far artist");
    Add(QStringLiteral("A"), QStringLiteral("Near"), QStringLiteral("Pop"), tracks);
    const qint32 far = Add(QStringLiteral("B"), QStringLiteral("Far"), QStringLiteral("Pop"), tracks);
    Add(QStringLiteral("C"), QStringLiteral("Also near"), QStringLiteral("Pop"), tracks);
    const QString moves[] = {
        QStringLiteral("UPDATE music SET music_id = 5000000 WHERE music_id = %1").arg(far),
        QStringLiteral("UPDATE tracks SET music_id = 5000000 WHERE music_id = %1").arg(far),
        QStringLiteral("UPDATE tracks SET artist_id = 7000000 WHERE artist_id = "
                       "(SELECT artist_id FROM music_artists WHERE artist_name = 'Far artist')"),
        QStringLiteral("UPDATE music_artists SET artist_id = 7000000 WHERE artist_name = 'Far artist'"),
    };
    for (const QString &move : moves)
        ASSERT_TRUE(m_catalog.db()->Execute(move)) << move.toStdString();

    ExpectExportEqualsOneByOne(ItemFilter(), "ids far apart");
    EXPECT_EQ(ExportedCatalog().count(QStringLiteral("<ARTIST>Far artist</ARTIST>")), 3);
}
