#include "collection/TellicoExport.h"

#include "collection/TellicoDocument.h"
#include "collection/ZipArchive.h"
#include "storage/DatabaseEx.h"
#include "storage/ItemRowReader.h"
#include "storage/LookupNames.h"
#include "storage/ReadTransaction.h"
#include "storage/TrackTableRows.h"
#include "support/MessageSink.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

constexpr qint64 kProgressStep = 500;

// The covers of the archive: one entry per image file, named as Tellico names images (the
// content's MD5 and the file's suffix), however many items share it.
class CArchiveImages final
{
public:
    CArchiveImages(const QString &imageDir, CTellicoDocument &document) : m_dir(imageDir), m_document(document) {}

    // The image id of the item's cover; empty when it has none or the file cannot be read.
    QString Add(const QString &frontImage)
    {
        if (frontImage.isEmpty())
            return QString();
        const QString path = QFileInfo(frontImage).isAbsolute() ? frontImage : m_dir.filePath(frontImage);
        const auto known = m_ids.constFind(path);
        if (known != m_ids.cend())
            return *known;
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Md5);
        QString id;
        if (file.open(QIODevice::ReadOnly)) {
            const QString format = FormatOf(file.peek(12), QFileInfo(path).suffix());
            if (hash.addData(&file)) {
                id = QString::fromLatin1(hash.result().toHex()) + QLatin1Char('.') + format.toLower();
                if (!m_added.contains(id)) {
                    m_added.insert(id);
                    m_entries.append(ZipEntry{QStringLiteral("images/") + id, QByteArray(), path});
                    m_document.AddImage(id, format);
                }
            }
        }
        m_ids.insert(path, id);
        return id;
    }
    QVector<ZipEntry> &Entries() { return m_entries; }

private:
    // The image format by the file's first bytes, else by its suffix.
    static QString FormatOf(const QByteArray &head, const QString &suffix)
    {
        if (head.startsWith("\x89PNG"))
            return QStringLiteral("PNG");
        if (head.startsWith("\xFF\xD8"))
            return QStringLiteral("JPEG");
        if (head.startsWith("GIF8"))
            return QStringLiteral("GIF");
        if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
            return QStringLiteral("WEBP");
        if (head.startsWith("BM"))
            return QStringLiteral("BMP");
        return suffix.isEmpty() ? QStringLiteral("PNG") : suffix.toUpper();
    }

    QDir m_dir;
    CTellicoDocument &m_document;
    QHash<QString, QString> m_ids; // by file
    QSet<QString> m_added;
    QVector<ZipEntry> m_entries;
};

QStringList MediaTypes(CDatabase &db)
{
    QStringList types;
    CStatement stmt = db.Prepare(QStringLiteral("SELECT type_name FROM music_types WHERE type_deleted = 0"));
    while (stmt.IsValid() && stmt.Next())
        types << stmt.ColumnText(0);
    return types;
}

} // namespace

bool ExportTellico(CDatabase *db, const ItemFilter &filter, const QString &order, bool recycle, const QString &path,
                   const QString &imageDir, const ExportProgress &progress)
{
    if (!db)
        return false;
    const auto failed = [](const QString &reason) {
        MessageSink().ShowMessage(MessageKind::Error, reason);
        return false;
    };
    const CReadTransaction snapshot(*db);
    QVector<qint32> ids;
    CLookupNames names;
    if (!ListedItemIds(*db, filter, order, recycle, ids) || !names.Load(*db))
        return false; // reported
    const qint64 total = ids.size();
    if (progress && !progress(0, total))
        return false;
    CStatement items = db->Prepare(QStringLiteral("SELECT music.* FROM music WHERE music.music_id = ?"));
    const CItemRowReader reader(items, CItemRowReader::Dates::AsStoredUtc, &names);
    CTrackTableRows trackRows(*db);
    if (!items.IsValid() || !reader.IsValid())
        return failed(QStringLiteral("The catalog could not be read: %1").arg(db->ErrorText()));
    const CLookupNames::Table &artists = names.Of(Lookups::Artists);
    int titleColumn = -1, artistColumn = -1, lengthColumn = -1;
    for (int i = 0; i < CTrackTableRows::Fields().size(); ++i) {
        const CTrackTableRows::Field &field = CTrackTableRows::Fields().at(i);
        titleColumn = field.text == &TrackItem::title && !field.lookup ? i : titleColumn;
        artistColumn = field.text == &TrackItem::artistName ? i : artistColumn;
        lengthColumn = field.text == &TrackItem::length ? i : lengthColumn;
    }
    CTellicoDocument document(MediaTypes(*db));
    CArchiveImages images(imageDir, document);
    MusicItem item;
    QVector<CTellicoDocument::Track> tracks;
    qint64 done = 0;
    for (const qint32 id : std::as_const(ids)) {
        items.Reset();
        items.BindInt(1, id);
        if (!items.Next()) {
            if (items.Failed())
                return failed(QStringLiteral("The catalog could not be read: %1").arg(items.ErrorText()));
            continue; // gone since the list was read
        }
        reader.ReadItem(items, item);
        tracks.clear();
        const bool read = trackRows.ForEachTrack(id, [&](const CStatement &row) {
            tracks.append({row.ColumnText(titleColumn),
                           row.ColumnIsInteger(artistColumn) ? QString::fromUtf8(artists.Name(row.ColumnInt(artistColumn)))
                                                             : QString(),
                           row.ColumnText(lengthColumn)});
            return true;
        });
        if (!read)
            return false; // reported
        document.AddEntry(item, tracks, images.Add(item.frontImage));
        if (progress && ++done % kProgressStep == 0 && !progress(done, total))
            return false;
    }
    QVector<ZipEntry> entries{ZipEntry{QStringLiteral("tellico.xml"), document.Finish(), QString()}};
    entries += images.Entries();
    const std::function<bool()> keepGoing = progress ? std::function<bool()>([&] { return progress(total, total); })
                                                     : std::function<bool()>();
    QString error;
    if (WriteZip(path, entries, &error, keepGoing))
        return true;
    return progress && !progress(total, total) ? false : failed(error);
}
