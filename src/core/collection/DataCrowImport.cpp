/*
 * Turns each music-album element of the XML into a CollectionPost. ReadDataCrowPosts streams the
 * albums to PostOf, which takes plain texts directly, goes through NamesOf for lists of references
 * and through PictureFile for covers. Values that have no field of their own, or do not fit it, go
 * to ImportValues::AddNote.
 */
#include "collection/DataCrowImport.h"

#include "collection/ImportValues.h"
#include "collection/XmlElementTree.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// The first child that exists of the names given (Data Crow 5 renamed its lists).
const XmlElement *FirstOf(const XmlElement &element, std::initializer_list<const char *> names)
{
    // The first list present wins even when it has no entries; later names are tried only when it
    // is absent.
    for (const char *name : names) {
        if (const XmlElement *child = element.Child(QLatin1String(name)))
            return child;
    }
    return nullptr;
}

// The names of a list of references (<artists><artist><name>...).
QStringList NamesOf(const XmlElement &element, std::initializer_list<const char *> lists)
{
    QStringList names;
    if (const XmlElement *list = FirstOf(element, lists)) {
        for (const XmlElement &entry : list->children) {
            const QString name = entry.ChildText(QStringLiteral("name"));
            if (!name.isEmpty())
                names << name;
        }
    }
    return names;
}

// A picture given as a file URL, an absolute path or a path relative to the XML file.
QString PictureFile(const QString &picture, const QDir &folder)
{
    if (picture.isEmpty())
        return QString();
    const QUrl url(picture);
    // filePath() returns an absolute path unchanged, so absolute and relative pictures share one
    // branch. A picture whose file does not exist counts as none, which lets PostOf try the next
    // element.
    const QString path = url.isLocalFile() ? url.toLocalFile() : folder.filePath(picture);
    return QFileInfo(path).isFile() ? path : QString();
}

CollectionPost PostOf(const XmlElement &album, const QDir &folder)
{
    CollectionPost post;
    MusicItem &item = post.item;
    item.title = album.ChildText(QStringLiteral("title"));
    item.artistName = NamesOf(album, {"artists", "artists-items"}).join(QStringLiteral("; "));
    // Falls back to the ready-made text when the reference lists give no name.
    if (item.artistName.isEmpty())
        item.artistName = album.ChildText(QStringLiteral("artists-list"));
    // A year of 0 means none was found, and the item's default stays.
    if (const int year = ImportValues::YearOf(album.ChildText(QStringLiteral("year"))))
        item.year = year;
    const QStringList genres = NamesOf(album, {"genres", "genres-items"});
    // The item holds one genre: from Rock, Blues and Folk it gets Rock, and "Blues; Folk" goes
    // into a note below. value(0) gives an empty string for an empty list.
    item.genreName = genres.value(0);
    item.labelName = album.ChildText(QStringLiteral("record-label"));
    item.countryName = NamesOf(album, {"countries", "countries-items"}).value(0);
    item.languageName = NamesOf(album, {"languages", "languages-items"}).value(0);
    item.locationName = NamesOf(album, {"container", "container-items"}).value(0);
    item.url = album.ChildText(QStringLiteral("webpage"));
    item.barcode = album.ChildText(QStringLiteral("ean"));
    item.typeName = ImportValues::MediaTypeName(album.ChildText(QStringLiteral("storage-medium")));
    // Assigned before the AddNote calls, as an assignment after them would replace whatever they
    // had put into the notes.
    item.notes = album.ChildText(QStringLiteral("description"));
    // The rating is out of 10; a negative result means no usable rating, and the grade is left
    // alone.
    const int grade = ImportValues::GradeOf(album.ChildText(QStringLiteral("rating")), 10);
    if (grade >= 0)
        item.grade = grade;
    const QString value = album.ChildText(QStringLiteral("item-value"));
    // A value that cannot be applied as a price is kept as a note instead of being lost.
    if (!value.isEmpty() && !ImportValues::ApplyPrice(item, "value", value))
        ImportValues::AddNote(item, QStringLiteral("Value"), value);
    if (genres.size() > 1)
        ImportValues::AddNote(item, QStringLiteral("Genre"), genres.mid(1).join(QStringLiteral("; ")));
    post.cover = PictureFile(album.ChildText(QStringLiteral("picture-front")), folder);
    if (post.cover.isEmpty())
        post.cover = PictureFile(album.ChildText(QStringLiteral("picture-01")), folder);
    post.backCover = PictureFile(album.ChildText(QStringLiteral("picture-back")), folder);
    if (const XmlElement *tracks = FirstOf(album, {"music-tracks", "music-track-children"})) {
        // Sorting pointers avoids copying whole element trees; they stay valid because album
        // outlives this block.
        QVector<const XmlElement *> ordered;
        for (const XmlElement &track : tracks->children)
            ordered << &track;
        // A missing or unreadable number counts as 0 and sorts first, and equal numbers keep the
        // file's order.
        std::stable_sort(ordered.begin(), ordered.end(), [](const XmlElement *a, const XmlElement *b) {
            return a->ChildText(QStringLiteral("track")).toInt() < b->ChildText(QStringLiteral("track")).toInt();
        });
        for (const XmlElement *element : std::as_const(ordered)) {
            TrackItem track;
            track.title = element->ChildText(QStringLiteral("title"));
            track.artistName = NamesOf(*element, {"artists", "artists-items"}).join(QStringLiteral("; "));
            track.length = ImportValues::NormalisedLength(element->ChildText(QStringLiteral("playlength")));
            // Numbered by position, not by the file's number, so tracks 2, 5 and 9 become 1, 2 and
            // 3.
            track.trackNumber = qint32(post.tracks.size() + 1);
            post.tracks.append(track);
        }
    }
    return post;
}

} // namespace

bool ReadDataCrowPosts(const QString &xmlPath, QVector<CollectionPost> &posts, QString *error,
                       const std::function<bool()> &keepGoing)
{
    const QDir folder = QFileInfo(xmlPath).absoluteDir();
    // Any root is accepted here, since PlanCollectionImport has already chosen this reader by the
    // root's name. Posts appended before a failure are not taken back; the caller has to discard
    // them.
    return ReadXmlElements(
        xmlPath, {}, {QStringLiteral("music-album")}, [](const XmlElement &) { return true; },
        [&](const XmlElement &album) {
            posts.append(PostOf(album, folder));
            return true;
        },
        error, keepGoing);
}
