/*
 * Recognises another program's collection file by its root element, has the matching reader turn
 * it into posts, and plans those posts against the open catalog. ReadPosts unpacks a zip first,
 * then picks the reader; PlanCollectionImport owns the temporary folder and checks each post. The
 * caller's plan is filled only after the last post has passed.
 */
#include "collection/CollectionImport.h"

#include "collection/DataCrowImport.h"
#include "collection/GcstarImport.h"
#include "collection/MusicInfoImport.h"
#include "collection/TellicoImport.h"
#include "collection/XmlElementTree.h"
#include "collection/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The root element and its attributes; an empty name, and why in error, when the file is no XML
// (or XML refused before its root element).
XmlElement RootOf(const QString &path, QString *error)
{
    XmlElement root;
    // The first callback copies the root and answers false, since nothing after it is wanted here;
    // the chosen reader goes through the file again from its start.
    ReadXmlElements(
        path, {}, {},
        [&root](const XmlElement &head) {
            root = head;
            return false;
        },
        [](const XmlElement &) { return false; }, error);
    return root;
}

// Used only to choose the error message: leading white space is skipped and the first other
// character must be '<'.
bool LooksLikeXml(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.peek(256).trimmed().startsWith('<');
}

CollectionFormat FormatOf(const XmlElement &root)
{
    if (root.name == QLatin1String("tellico") || root.name == QLatin1String("bookcase"))
        return CollectionFormat::Tellico;
    if (root.name == QLatin1String("musicinfo"))
        return CollectionFormat::MusicInfo;
    // This root name is a general one, so ReadGcstarPosts also checks the root's type attribute.
    if (root.name == QLatin1String("collection"))
        return CollectionFormat::Gcstar;
    if (root.name == QLatin1String("data-crow-objects"))
        return CollectionFormat::DataCrow;
    return CollectionFormat::Unknown;
}

// An archive's entries a Tellico file needs: its XML and the images beside it.
QString TellicoEntry(const QString &entry)
{
    // Both XML names unpack to one name, so ReadPosts has a single file to look for.
    if (entry == QLatin1String("tellico.xml") || entry == QLatin1String("bookcase.xml"))
        return QStringLiteral("tellico.xml");
    // Seven is the length of "images/". "images/a.jpg" is kept, while "images/" and
    // "images/b/a.jpg" give an empty name, which marks an entry as not needed.
    const QString image = entry.mid(7);
    if (entry.startsWith(QLatin1String("images/")) && !image.isEmpty() && !image.contains(QLatin1Char('/')))
        return entry;
    return QString();
}

bool ReadPosts(const QString &path, const QString &folder, CollectionFormat &format, QVector<CollectionPost> &posts,
               QString *error, const std::function<bool()> &keepGoing)
{
    QString xml = path;
    if (IsZipFile(path)) {
        if (!UnpackZip(path, folder, &TellicoEntry, error))
            return false;
        xml = QDir(folder).filePath(QStringLiteral("tellico.xml"));
        if (!QFileInfo::exists(xml)) {
            *error = QStringLiteral("The archive has no tellico.xml: it is no Tellico file.");
            return false;
        }
    }
    QString xmlError;
    const XmlElement root = RootOf(xml, &xmlError);
    // Set before the posts are read, so the caller learns the format even when its reader then
    // fails.
    format = FormatOf(root);
    switch (format) {
    case CollectionFormat::Tellico: return ReadTellicoPosts(xml, folder, posts, error, keepGoing);
    case CollectionFormat::MusicInfo: return ReadMusicInfoPosts(xml, posts, error, keepGoing);
    case CollectionFormat::Gcstar: return ReadGcstarPosts(xml, posts, error, keepGoing);
    case CollectionFormat::DataCrow: return ReadDataCrowPosts(xml, posts, error, keepGoing);
    case CollectionFormat::Unknown: break;
    }
    // The parser's own reason is given only for a file that begins like XML. Plain text gets the
    // general message, and a root such as <html> is named in the last one.
    if (root.name.isEmpty() && LooksLikeXml(xml) && !xmlError.isEmpty())
        *error = xmlError;
    else
        *error = root.name.isEmpty()
        ? QStringLiteral("The file is neither a zip archive nor XML (or it is cut short); no collection program's "
                         "file was recognised.")
        : QStringLiteral("The XML file's root element <%1> is of no collection program this program imports from "
                         "(Tellico, musicinfo, GCstar, Data Crow).")
              .arg(root.name);
    return false;
}

} // namespace

QString CollectionFormatName(CollectionFormat format)
{
    switch (format) {
    case CollectionFormat::Tellico: return QStringLiteral("Tellico");
    case CollectionFormat::MusicInfo: return QStringLiteral("music collector XML (musicinfo)");
    case CollectionFormat::Gcstar: return QStringLiteral("GCstar");
    case CollectionFormat::DataCrow: return QStringLiteral("Data Crow");
    case CollectionFormat::Unknown: break;
    }
    return QStringLiteral("unknown");
}

bool PlanCollectionImport(CDatabase *db, const QString &path, ImportPlan &plan, CollectionFormat &format,
                          QString *error, const std::function<bool()> &keepGoing)
{
    plan = ImportPlan();
    format = CollectionFormat::Unknown;
    if (!db) {
        *error = QStringLiteral("No catalog is open.");
        return false;
    }
    // QTemporaryDir deletes its folder when destroyed, so the plan shares ownership: unpacked
    // covers stay on disk as long as the plan does, and every early return removes them.
    auto folder = std::make_shared<QTemporaryDir>();
    if (!folder->isValid()) {
        *error = QStringLiteral("No temporary folder can be made: %1.").arg(folder->errorString());
        return false;
    }
    QVector<CollectionPost> posts;
    // A failure without a reason counts as cancelled, so error must be non-null and come in empty;
    // old text in it would hide the cancellation.
    if (!ReadPosts(path, folder->path(), format, posts, error, keepGoing)) {
        if (error->isEmpty())
            *error = QStringLiteral("The reading was cancelled.");
        return false;
    }
    // Read once before the loop, because each AddToPlan call needs the catalog's keys.
    CDuplicateKeys keys;
    if (!keys.Read(*db)) {
        *error = QStringLiteral("The catalog could not be read.");
        return false;
    }
    ImportPlan built;
    built.files = folder;
    for (int i = 0; i < posts.size(); ++i) {
        const MusicItem &item = posts.at(i).item;
        // The message counts posts from 1, as the plan's lines do: a third post with only the
        // title Blue gives 'Post 3 ("Blue") has no artist'. With both missing, the artist is
        // named. The last two values go into one arg() call so that a title containing "%3" is not
        // itself filled in.
        if (item.artistName.isEmpty() || item.title.isEmpty()) {
            *error = QStringLiteral("Post %1%2 has no %3; every post needs an artist and a title.")
                         .arg(i + 1)
                         .arg(item.title.isEmpty() ? QString() : QStringLiteral(" (\"%1\")").arg(item.title),
                              item.artistName.isEmpty() ? QStringLiteral("artist") : QStringLiteral("title"));
            return false;
        }
        AddToPlan(built, keys, item, i + 1, posts.at(i).tracks, posts.at(i).cover, posts.at(i).backCover);
    }
    plan = std::move(built);
    return true;
}
