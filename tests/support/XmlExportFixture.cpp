/*
 * Fills a temporary catalog with posts and produces its XML in two ways: through the export, and
 * item by item through CXmlOutput and WriteItemXml. Both ways write a file in the catalog's folder
 * and return its text through ReadAll, so a test can compare them directly.
 */
#include "XmlExportFixture.h"

#include "output/ItemXml.h"
#include "output/XmlExport.h"
#include "output/XmlOutput.h"
#include "settings/ProgramInfo.h"
#include "storage/TrackRecord.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>

namespace TestSupport {

// Latin-1 turns each byte into one character, so comparing two results compares the files byte for
// byte.
QString ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

QStringList Texts(const QString &xml, const QString &path)
{
    // Only CD children are needed here, so a pattern over the writer's indented lines serves.
    QStringList texts;
    const QString name = path.section(QLatin1Char('/'), -1);
    // Both %1 take the same name, so "CDS/CD/Title" looks for Title elements indented by two tabs.
    // The capture stops at the first "<", which leaves out elements with children, and entities
    // stay escaped.
    const QRegularExpression re(QStringLiteral("\n\t\t<%1>([^<]*)</%1>").arg(name));
    for (auto it = re.globalMatch(xml); it.hasNext();)
        texts << it.next().captured(1);
    return texts;
}

TrackItem Track(int number, const QString &title)
{
    TrackItem track;
    track.trackNumber = number;
    track.title = title;
    // Track 4 gets "3:04"; the fixed zero suits numbers from 1 to 9.
    track.length = QStringLiteral("3:0%1").arg(number);
    return track;
}

void CXmlExportFixture::SetUp()
{
    // Test mode keeps standard paths away from the user's own folders, and the C locale makes
    // default formatting the same on every machine.
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale::c());
    ASSERT_TRUE(m_catalog.IsOpen());
}

void CXmlExportFixture::TearDown()
{
    QLocale::setDefault(QLocale::system());
}

qint32 CXmlExportFixture::Add(const QString &artist, const QString &title, const QString &genre, CTrackArray tracks)
{
    MusicItem item;
    item.artistName = artist;
    item.title = title;
    item.genreName = genre;
    return m_record.SaveItemWithTracks(m_catalog.db(), item, -1, tracks);
}

void CXmlExportFixture::AddMany(int count)
{
    for (int i = 0; i < count; ++i) {
        // The remainders make posts share genres and artists: post 13 has Genre 6 and Artist 0,
        // the artist of post 0.
        const QString genre = QStringLiteral("Genre %1").arg(i % 7);
        ASSERT_NE(Add(QStringLiteral("Artist %1").arg(i % 13), QStringLiteral("Title %1").arg(i), genre,
                      {Track(1, QStringLiteral("Track of %1").arg(i))}),
                  -1);
    }
}

QString CXmlExportFixture::WrittenOneByOne(const QVector<qint32> &ids)
{
    const QString path = m_catalog.filePath(QStringLiteral("one-by-one.xml"));
    CXmlOutput xml;
    if (!xml.Open(path, QString(), "CDS"))
        return QString();
    for (const qint32 id : ids) {
        MusicItem item;
        CTrackArray tracks;
        // The chain stops at the first step that fails, and the function then returns empty text
        // without reaching Commit(). Items appear in the order of ids.
        if (!m_record.LoadItem(m_catalog.db(), id, item).Value() || !CTrackRecord().GetTracks(m_catalog.db(), id, tracks)
            || !xml.StartElement("CD") || !WriteItemXml(xml, item, tracks, CProgramInfo().GetImageDir())
            || !xml.EndElement())
            return QString();
    }
    return xml.Commit() ? ReadAll(path) : QString();
}

QString CXmlExportFixture::ExportedCatalog()
{
    const QString exported = m_catalog.filePath(QStringLiteral("all.xml"));
    return ExportXml(m_catalog.db(), ItemFilter(), QString(), false, exported) ? ReadAll(exported) : QString();
}

qint32 CXmlExportFixture::LookupId(qint32 musicId, const char *column)
{
    // A column name cannot be a bound parameter, so it goes into the SQL text and must be a real
    // column of music. The result is -1 when no row has this id.
    CStatement stmt = m_catalog.db()->Prepare(QStringLiteral("SELECT %1 FROM music WHERE music_id = ?")
                                                  .arg(QLatin1String(column)));
    stmt.BindInt(1, musicId);
    return stmt.Next() ? qint32(stmt.ColumnInt(0)) : -1;
}

} // namespace TestSupport
