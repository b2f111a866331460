#include "collection/TellicoExport.h"

#include "collection/TellicoDocument.h"
#include "collection/TellicoEntries.h"
#include "collection/ZipArchive.h"
#include "output/PartWorker.h"
#include "storage/DatabaseEx.h"
#include "storage/ItemRowReader.h"
#include "storage/LookupNames.h"
#include "storage/TrackTableRows.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <vector>

namespace {

constexpr int kPartSize = 500;

// A cover of the archive: its image id (the content's MD5 and the format, as Tellico names
// images), its format and its file.
struct ArchiveImage
{
    QString id;
    QString format;
    QString path;
};

// The image format by the file's first bytes, else by its suffix.
QString FormatOf(const QByteArray &head, const QString &suffix)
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

// What the parts add beside their entries: the loans, and the covers first met in the part.
struct PartExtras
{
    QByteArray loans;
    QVector<ArchiveImage> images;
};

// Everything the parts are made from, fixed before the first part is made.
struct ExportInput
{
    QVector<qint32> ids; // in the list's order
    CLookupNames names;
    QDir imageDir;
    std::vector<PartExtras> *extras; // one per part, each written by the part's maker alone
};

// Makes the entries of parts from one connection: each item by its id from its own table, its
// tracks from theirs, the names from memory.
class CPartMaker final
{
public:
    CPartMaker(CDatabase &db, const ExportInput &input)
        : m_input(input)
        , m_items(db.Prepare(QStringLiteral("SELECT music.* FROM music WHERE music.music_id = ?")))
        , m_reader(m_items, CItemRowReader::Dates::AsStoredUtc, &input.names)
        , m_tracks(db)
        , m_artists(input.names.Of(Lookups::Artists))
    {
        if (!m_items.IsValid())
            CALYX_REPORT_DAO_ERROR(db.ErrorText());
        const QVector<CTrackTableRows::Field> &fields = CTrackTableRows::Fields();
        for (int i = 0; i < fields.size(); ++i) {
            m_nTitle = fields.at(i).text == &TrackItem::title ? i : m_nTitle;
            m_nArtist = fields.at(i).text == &TrackItem::artistName ? i : m_nArtist;
            m_nLength = fields.at(i).text == &TrackItem::length ? i : m_nLength;
        }
    }
    bool IsValid() const { return m_items.IsValid() && m_reader.IsValid(); }

    bool Make(int part, QByteArray &entries)
    {
        PartExtras &extras = (*m_input.extras)[size_t(part)];
        const qsizetype end = std::min(m_input.ids.size(), qsizetype(part + 1) * kPartSize);
        for (qsizetype i = qsizetype(part) * kPartSize; i < end; ++i) {
            if (!Add(int(i) + 1, m_input.ids.at(i), extras.images))
                return false;
        }
        entries = m_entries.TakeEntries();
        extras.loans = m_entries.TakeLoans();
        return true;
    }

private:
    bool Add(int entryId, qint32 id, QVector<ArchiveImage> &newImages)
    {
        const ItemById item = ReadItemById(m_items, m_reader, id, m_item);
        if (item != ItemById::Found)
            return item == ItemById::Gone; // gone since the list was read, or failed (reported)
        m_trackRows.clear();
        const bool read = m_tracks.ForEachTrack(id, [this](const CStatement &row) {
            m_trackRows.append({row.ColumnText(m_nTitle),
                                row.ColumnIsInteger(m_nArtist) ? QString::fromUtf8(m_artists.Name(row.ColumnInt(m_nArtist)))
                                                               : QString(),
                                row.ColumnText(m_nLength)});
            return true;
        });
        if (!read)
            return false; // reported
        m_entries.Add(entryId, m_item, m_trackRows, CoverId(m_item.frontImage, newImages),
                      CoverId(m_item.backImage, newImages));
        return true;
    }

    // The image id of a cover; empty when there is none or its file cannot be read.
    QString CoverId(const QString &frontImage, QVector<ArchiveImage> &newImages)
    {
        if (frontImage.isEmpty())
            return QString();
        const QString path = QFileInfo(frontImage).isAbsolute() ? frontImage : m_input.imageDir.filePath(frontImage);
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
                newImages.append({id, format, path});
            }
        }
        m_ids.insert(path, id);
        return id;
    }

    const ExportInput &m_input;
    CStatement m_items;
    CItemRowReader m_reader;
    CTrackTableRows m_tracks;
    const CLookupNames::Table &m_artists;
    int m_nTitle = -1, m_nArtist = -1, m_nLength = -1;
    MusicItem m_item;
    QVector<CTellicoEntries::Track> m_trackRows;
    CTellicoEntries m_entries;
    QHash<QString, QString> m_ids; // the image id of each cover file met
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
    const bool ownTransaction = db->InTransaction();
    // Held to the end: the workers' connections read under it.
    const CReadTransaction snapshot(*db);
    ExportInput input;
    if (!ListedItemIds(*db, filter, order, recycle, input.ids) || !input.names.Load(*db))
        return false; // reported
    const qint64 total = input.ids.size();
    if (progress && !progress(0, total))
        return false;
    input.imageDir = QDir(imageDir);
    const int parts = int((total + kPartSize - 1) / kPartSize);
    std::vector<PartExtras> extras(static_cast<size_t>(parts));
    input.extras = &extras;

    CTellicoDocument document(MediaTypes(*db));
    QVector<ZipEntry> archive{ZipEntry{QStringLiteral("tellico.xml"), QByteArray(), QString()}};
    QSet<QString> images;
    // Only a rollback journal makes the workers' connections read the state this one reads.
    const int workers = ownTransaction || !db->UsesRollbackJournal() ? 0 : PartWorkerCount(total);
    std::vector<CKeptMessages> messages(size_t(std::max(workers, 1)));
    const auto start = [&](int worker) -> PartMaker {
        if (workers > 0)
            return StartPartWorker<CPartMaker>(*db, messages[size_t(worker)], input);
        auto maker = std::make_shared<CPartMaker>(*db, input);
        if (!maker->IsValid())
            return PartMaker();
        return [maker](int part, QByteArray &entries) { return maker->Make(part, entries); };
    };
    const auto take = [&](int part, const QByteArray &entries) {
        PartExtras &made = extras[size_t(part)];
        document.AppendEntries(entries, made.loans);
        for (const ArchiveImage &image : std::as_const(made.images)) {
            if (!images.contains(image.id)) {
                images.insert(image.id);
                document.AddImage(image.id, image.format);
                archive.append(ZipEntry{QStringLiteral("images/") + image.id, QByteArray(), image.path});
            }
        }
        made = PartExtras();
        return !progress || progress(std::min(total, qint64(part + 1) * kPartSize), total);
    };
    const bool made = MakePartsInOrder(parts, workers, start, take);
    for (const CKeptMessages &kept : messages)
        kept.ShowTo(MessageSink());
    if (!made)
        return false;
    archive.first().data = document.Finish();
    const std::function<bool()> keepGoing = progress ? std::function<bool()>([&] { return progress(total, total); })
                                                     : std::function<bool()>();
    QString error;
    if (WriteZip(path, archive, &error, keepGoing))
        return true;
    if (progress && !progress(total, total))
        return false; // cancelled
    MessageSink().ShowMessage(MessageKind::Error, error);
    return false;
}
