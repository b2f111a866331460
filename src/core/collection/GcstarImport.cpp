/*
 * Turns each item element of a GCstar music collection into a CollectionPost. ReadGcstarPosts
 * first checks the root's type, then hands the items one by one to PostOf, which reads single
 * values through ValueOf and the genre and track lists through LinesOf.
 */
#include "collection/GcstarImport.h"

#include "collection/ImportValues.h"
#include "collection/XmlElementTree.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The first column of each line of a list field (<genre><line><col>Rock</col></line>...).
QVector<QStringList> LinesOf(const XmlElement &item, const char *field)
{
    // Every column of a line is kept, empty ones too, so that positions hold: genres use column 0,
    // tracks use 0 for the number, 1 for the title and 2 for the length. A missing field gives no
    // lines.
    QVector<QStringList> lines;
    if (const XmlElement *list = item.Child(QLatin1String(field))) {
        for (const XmlElement &line : list->children) {
            QStringList columns;
            for (const XmlElement &column : line.children)
                columns << column.text.trimmed();
            lines << columns;
        }
    }
    return lines;
}

// A value of the item: an attribute, or (in some versions) a child element.
QString ValueOf(const XmlElement &item, const char *name)
{
    // A blank attribute counts as absent, so the child element is still looked at.
    const QString attribute = item.Attribute(QLatin1String(name)).trimmed();
    return attribute.isEmpty() ? item.ChildText(QLatin1String(name)) : attribute;
}

CollectionPost PostOf(const XmlElement &element, const QDir &folder)
{
    CollectionPost post;
    MusicItem &item = post.item;
    item.title = ValueOf(element, "title");
    item.artistName = ValueOf(element, "artist");
    const QString release = ValueOf(element, "release");
    const QDateTime released = ImportValues::ParseDate(release, true);
    // The year of a valid date comes first; otherwise YearOf searches the raw text, and 0 leaves
    // the item's year alone.
    if (const int year = released.isValid() ? released.date().year() : ImportValues::YearOf(release))
        item.year = year;
    item.labelName = ValueOf(element, "label");
    item.countryName = ValueOf(element, "origin");
    item.typeName = ImportValues::MediaTypeName(ValueOf(element, "format"));
    // Only the part before the first "##" is kept: "page##label" gives "page", and text without
    // the mark stays whole.
    item.url = ValueOf(element, "web").section(QStringLiteral("##"), 0, 0);
    item.length = ImportValues::NormalisedLength(ValueOf(element, "running"));
    item.producerName = ValueOf(element, "producer");
    item.locationName = ValueOf(element, "location");
    const int grade = ImportValues::GradeOf(ValueOf(element, "rating"), 10);
    if (grade >= 0)
        item.grade = grade;
    const QString borrower = ValueOf(element, "borrower");
    // The word "none" stands for an item that is not lent. A borrower is kept even when the
    // lending date cannot be read; only loanDate is then left unset.
    if (!borrower.isEmpty() && borrower != QLatin1String("none")) {
        item.personName = borrower;
        const QDateTime lent = ImportValues::ParseDate(ValueOf(element, "lendDate"), true);
        if (lent.isValid())
            item.loanDate = lent;
    }
    // The notes are assigned before the first AddNote call, since assigning them later would
    // replace anything already added.
    item.notes = ValueOf(element, "comments");
    if (item.notes.isEmpty())
        item.notes = ValueOf(element, "comment");
    QStringList genres;
    for (const QStringList &line : LinesOf(element, "genre"))
        genres << line.value(0);
    // Blank genres go first, so "", "Rock" and "Jazz" give the genre Rock and a note with Jazz.
    genres.removeAll(QString());
    item.genreName = genres.value(0);
    if (genres.size() > 1)
        ImportValues::AddNote(item, QStringLiteral("Genre"), genres.mid(1).join(QStringLiteral("; ")));
    ImportValues::AddNote(item, QStringLiteral("Composer"), ValueOf(element, "composer"));
    ImportValues::AddNote(item, QStringLiteral("Added"), ValueOf(element, "added"));
    ImportValues::AddNote(item, QStringLiteral("Tags"), ValueOf(element, "tags"));
    QVector<QStringList> tracks = LinesOf(element, "tracks");
    // Lines without a readable number count as 0 and come first, and the stable sort keeps the
    // file's order among equals. The tracks are then numbered afresh from 1 by position.
    std::stable_sort(tracks.begin(), tracks.end(),
                     [](const QStringList &a, const QStringList &b) { return a.value(0).toInt() < b.value(0).toInt(); });
    for (const QStringList &line : std::as_const(tracks)) {
        TrackItem track;
        // value() gives an empty string for a column the line does not have, so a short line still
        // makes a track.
        track.title = line.value(1);
        track.length = ImportValues::NormalisedLength(line.value(2));
        track.trackNumber = qint32(post.tracks.size() + 1);
        post.tracks.append(track);
    }
    // Each attribute is paired with the post's field it fills; a picture whose file is not there
    // leaves that field empty.
    for (const auto &[attribute, file] : {std::pair{"cover", &post.cover}, std::pair{"backpic", &post.backCover}}) {
        const QString picture = ValueOf(element, attribute);
        if (!picture.isEmpty() && QFileInfo(folder.filePath(picture)).isFile())
            *file = folder.filePath(picture);
    }
    return post;
}

} // namespace

bool ReadGcstarPosts(const QString &xmlPath, QVector<CollectionPost> &posts, QString *error,
                     const std::function<bool()> &keepGoing)
{
    const QDir folder = QFileInfo(xmlPath).absoluteDir();
    // Kept apart from error so that the root callback can stop the reading with a reason of its
    // own.
    QString refused;
    const bool read = ReadXmlElements(
        xmlPath, {}, {QStringLiteral("item")},
        [&refused](const XmlElement &root) {
            const QString type = root.Attribute(QStringLiteral("type"));
            // A collection of another type has the same root element, so only this attribute tells
            // them apart; one without a type is refused as "(none)".
            if (type != QLatin1String("GCmusics"))
                refused = QStringLiteral("The file holds a GCstar collection of type %1, not a music collection (GCmusics).")
                              .arg(type.isEmpty() ? QStringLiteral("(none)") : type);
            return refused.isEmpty();
        },
        [&](const XmlElement &item) {
            posts.append(PostOf(item, folder));
            return true;
        },
        error, keepGoing);
    // Written after the reading, so that this reason replaces whatever the reader left in error.
    if (!refused.isEmpty())
        *error = refused;
    return read;
}
