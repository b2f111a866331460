/*
 * Turns the elements of a Tellico XML file into posts appended to the caller's list.
 * ReadTellicoPosts streams the file through ReadXmlElements, which hands the root and the
 * collection elements to CTellicoReader::Head and the fields, entries, images and borrowers to
 * Take. An entry is flattened to name and row pairs before its values are sorted into the item.
 * Loans and covers refer back to posts by index, so a borrower has to come after its entries, and
 * Finish settles the covers when the whole file has been read.
 */
#include "collection/TellicoImport.h"

#include "collection/ImportValues.h"
#include "collection/TellicoFields.h"
#include "collection/XmlElementTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace {

constexpr int kLatestSyntax = 11;
constexpr int kMusicCollection = 4;

// An entry's values in the file's order: the field's name and each value as a row of columns
// (one column for a plain value).
using EntryValues = QVector<std::pair<QString, QStringList>>;

// The parts are joined without padding: 2004, 5 and 7 give "2004-5-7". An empty part leaves its
// place empty, as in "2004--7".
QString DateOf(const XmlElement &element)
{
    return QStringLiteral("%1-%2-%3")
        .arg(element.ChildText(QStringLiteral("year")), element.ChildText(QStringLiteral("month")),
             element.ChildText(QStringLiteral("day")));
}

// All three parts must be there, so a group that merely holds a "year" element is not taken for a
// date.
bool IsDate(const XmlElement &element)
{
    return element.Child(QStringLiteral("year")) && element.Child(QStringLiteral("month"))
        && element.Child(QStringLiteral("day"));
}

// Gives one value as its columns. "Song::Artist::3:45" becomes three columns, since the single
// colon of the length does not split; text without "::" becomes one trimmed column.
QStringList RowOf(const XmlElement &value)
{
    if (value.children.isEmpty()) {
        // Before syntax 9 a table's columns were one text joined by "::".
        return value.text.contains(QLatin1String("::")) ? value.text.split(QStringLiteral("::"))
                                                        : QStringList{value.text.trimmed()};
    }
    // An empty column is kept as an empty string, because AddEntry finds title, artist and length
    // by their position.
    QStringList row;
    for (const XmlElement &column : value.children)
        row << column.text.trimmed();
    return row;
}

// Flattens an entry so that AddEntry sees one pair for each value. A group such as <artists> with
// two <artist> children gives two pairs named "artist". Dates and single tables also have
// children, so they must be recognised before the group case, which would otherwise split them
// into their parts.
EntryValues ValuesOf(const XmlElement &entry)
{
    EntryValues values;
    for (const XmlElement &child : entry.children) {
        // The text is kept untrimmed here; AddEntry trims it or passes it through Paragraph.
        if (child.children.isEmpty())
            values.append({child.name, {child.text}});
        else if (IsDate(child))
            values.append({child.name, {DateOf(child)}});
        else if (child.Child(QStringLiteral("column")))
            values.append({child.name, RowOf(child)});
        else
            for (const XmlElement &value : child.children)
                values.append({value.name, RowOf(value)});
    }
    return values;
}

// The disc of a tracks table: "track" 1, "track2" 2, ...; 0 for another field.
int DiscOf(const QString &field)
{
    // The pattern is anchored at both ends, so "tracks" or "soundtrack" gives 0. "track0" gives 0
    // as well and is handled as another field.
    static const QRegularExpression kTrack(QStringLiteral("^track(\\d*)$"));
    const QRegularExpressionMatch match = kTrack.match(field);
    if (!match.hasMatch())
        return 0;
    return match.captured(1).isEmpty() ? 1 : match.captured(1).toInt();
}

// Paragraph fields mark line breaks as <br>, <br/> or <BR />; "a<br/>b" becomes two lines.
QString Paragraph(const QString &text)
{
    static const QRegularExpression kBreak(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    QString plain = text;
    return plain.replace(kBreak, QStringLiteral("\n")).trimmed();
}

// A cover's file: an image id is one plain file name.
QString CoverFile(const QString &imageFolder, const QString &id)
{
    // An id with a separator or a leading dot is no plain file name. It counts as not found, and
    // Finish then puts it in the notes.
    if (id.isEmpty() || id.contains(QLatin1Char('/')) || id.contains(QLatin1Char('\\')) || id.startsWith(QLatin1Char('.')))
        return QString();
    // The images/ folder of an unpacked archive is searched first, then the folder itself, where
    // SaveImage writes the XML's own images.
    for (const QString &path : {QDir(imageFolder).filePath(QStringLiteral("images/") + id), QDir(imageFolder).filePath(id)}) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

// Collects the state that links elements of one file: field titles, entry ids and pending covers.
// Posts are remembered by index, not by pointer, because appending to the vector may move them.
// The vector belongs to the caller and must outlive the reader.
class CTellicoReader final
{
public:
    CTellicoReader(const QString &imageFolder, QVector<CollectionPost> &posts) : m_imageFolder(imageFolder), m_posts(posts) {}

    bool Head(const XmlElement &head, QString *error)
    {
        if (head.name == QLatin1String("tellico") || head.name == QLatin1String("bookcase")) {
            // A missing attribute converts to 0 and passes; 11 is still accepted and 12 is
            // refused.
            const int syntax = head.Attribute(QStringLiteral("syntaxVersion")).toInt();
            if (syntax > kLatestSyntax) {
                *error = QStringLiteral("The file is of Tellico's syntax version %1; versions up to %2 can be imported.")
                             .arg(syntax)
                             .arg(kLatestSyntax);
                return false;
            }
            return true;
        }
        // The counter goes up only when the name matches, since && stops at the first false test.
        // The type is checked for the first collection alone; a missing type reads as 0 and is
        // refused.
        if (head.name == QLatin1String("collection") && ++m_nCollections == 1
            && head.Attribute(QStringLiteral("type")).toInt() != kMusicCollection) {
            *error = QStringLiteral("The file holds a Tellico collection of type %1, not a music collection (type 4).")
                         .arg(head.Attribute(QStringLiteral("type")));
            return false;
        }
        return true;
    }

    bool Take(const XmlElement &element, QString *error)
    {
        // Only the first collection: a file holds one.
        if (m_nCollections > 1)
            return true;
        // Titles serve the notes written by AddEntry and Finish. An entry that comes before its
        // field's definition gets the fallback of TitleOf.
        if (element.name == QLatin1String("field"))
            m_titles.insert(element.Attribute(QStringLiteral("name")), element.Attribute(QStringLiteral("title")));
        else if (element.name == QLatin1String("entry"))
            AddEntry(element);
        else if (element.name == QLatin1String("image"))
            return SaveImage(element, error);
        else if (element.name == QLatin1String("borrower"))
            AddLoans(element);
        return true;
    }

    // The covers, once the file's own images are written: a Tellico file lists them after the
    // entries. A cover that is in neither place stays in the notes.
    void Finish()
    {
        // The reference picks the side of the cover, so the lookup and the test for an empty
        // result are written once for both.
        for (const auto &[post, field, id] : std::as_const(m_covers)) {
            QString &file = field == QLatin1String("back") ? m_posts[post].backCover : m_posts[post].cover;
            file = CoverFile(m_imageFolder, id);
            if (file.isEmpty())
                ImportValues::AddNote(m_posts[post].item, TitleOf(field), id);
        }
    }

private:
    // Without a title from the file the field's name is used with its first letter raised:
    // "keyword" becomes "Keyword".
    QString TitleOf(const QString &field) const
    {
        const QString title = m_titles.value(field);
        return title.isEmpty() ? field.left(1).toUpper() + field.mid(1) : title;
    }

    // Builds one post in two steps: the loop sorts the values into the item or into lists, then
    // the lists are joined, cut to one value or moved to the notes. The post is appended last, so
    // until then m_posts.size() is the index it will get.
    void AddEntry(const XmlElement &entry)
    {
        CollectionPost post;
        MusicItem &item = post.item;
        const EntryValues values = ValuesOf(entry);
        QString comments;
        QStringList artists, labels, genres;
        QHash<QString, QStringList> others; // by field, in the order first seen
        QStringList otherOrder;
        // The rating waits until all values are read, because a grade may follow it in the file
        // and takes precedence; -1 means no rating.
        int ratingGrade = -1;
        bool graded = false;
        QVector<std::pair<int, QStringList>> trackRows; // disc and row
        for (const auto &[field, row] : values) {
            const QString value = row.value(0).trimmed();
            const TellicoExtraField *extra = FindTellicoExtraField(field);
            // The order of the tests matters. Several conditions also convert the value, so when
            // the conversion fails the chain goes on and the value can still reach the notes: a
            // year for which YearOf gives 0 is kept there. The price branch has an empty body
            // because ApplyPrice is called on the item in the condition itself.
            if (const int disc = DiscOf(field)) {
                trackRows.append({disc, row});
            } else if (field == QLatin1String("title")) {
                item.title = value;
            } else if (field == QLatin1String("artist")) {
                artists << value;
            } else if (field == QLatin1String("label")) {
                labels << value;
            } else if (field == QLatin1String("genre")) {
                genres << value;
            } else if (field == QLatin1String("year") && ImportValues::YearOf(value)) {
                item.year = ImportValues::YearOf(value);
            } else if (field == QLatin1String("medium")) {
                item.typeName = ImportValues::MediaTypeName(value);
            } else if (field == QLatin1String("rating")) {
                ratingGrade = ImportValues::GradeOf(value, 5);
            } else if (field == QLatin1String("pur_date") && ImportValues::ParseDate(value, false).isValid()) {
                item.purchaseDate = ImportValues::ParseDate(value, false);
            } else if (field == QLatin1String("pur_price") && ImportValues::ApplyPrice(item, "purchaseprice", value)) {
            } else if (field == QLatin1String("comments")) {
                comments = Paragraph(row.value(0));
            } else if ((field == QLatin1String("cover") || field == QLatin1String("back")) && !value.isEmpty()) {
                // The file is looked for in Finish, as the images may not have been written yet.
                m_covers.append({int(m_posts.size()), field, value});
            } else if (extra && extra->type == 2) {
                ImportValues::ApplyColumn(item, extra->column, Paragraph(row.value(0)));
            } else if (extra && (qstrcmp(extra->column, "value") == 0 ? ImportValues::ApplyPrice(item, extra->column, value)
                                                                     : ImportValues::ApplyColumn(item, extra->column, value))) {
                // This is reached only when the value was accepted, so a grade that was refused
                // does not keep the rating from being used.
                graded = graded || qstrcmp(extra->column, "grade") == 0;
            } else if (field != QLatin1String("id") && field != QLatin1String("cdate") && field != QLatin1String("mdate")
                       && field != QLatin1String("loaned") && !value.isEmpty()) {
                // QHash keeps no order, so the separate list preserves the order in which the
                // fields appeared.
                if (!others.contains(field))
                    otherOrder << field;
                // The columns of a table row become one text, "a" and "b" giving "a - b"; further
                // rows of the same field are later joined with "; ".
                others[field] << row.join(QStringLiteral(" - "));
            }
        }
        item.artistName = artists.join(QStringLiteral("; "));
        // The item takes one label and one genre. With labels A, B and C, A goes into the field
        // and "B; C" into the notes; an empty list gives an empty name.
        item.labelName = labels.value(0);
        item.genreName = genres.value(0);
        if (!graded && ratingGrade >= 0)
            item.grade = ratingGrade;
        // This assignment must come before the AddNote calls below, whose lines it would otherwise
        // overwrite.
        item.notes = comments;
        if (labels.size() > 1)
            ImportValues::AddNote(item, TitleOf(QStringLiteral("label")), labels.mid(1).join(QStringLiteral("; ")));
        if (genres.size() > 1)
            ImportValues::AddNote(item, TitleOf(QStringLiteral("genre")), genres.mid(1).join(QStringLiteral("; ")));
        for (const QString &field : std::as_const(otherOrder))
            ImportValues::AddNote(item, TitleOf(field), others.value(field).join(QStringLiteral("; ")));
        // The sort brings the discs into order and must be stable, so that the tracks of one disc
        // stay in the file's order.
        std::stable_sort(trackRows.begin(), trackRows.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &[disc, row] : std::as_const(trackRows)) {
            TrackItem track;
            // value() gives an empty string for a column the row does not have, so a row with just
            // a title is accepted.
            track.title = row.value(0);
            track.artistName = row.value(1);
            track.length = ImportValues::NormalisedLength(row.value(2));
            // Numbers run on across discs: after ten tracks on disc 1, the first track of disc 2
            // gets 11.
            track.trackNumber = qint32(post.tracks.size() + 1);
            post.tracks.append(track);
        }
        // The index is taken before the append. If two entries share an id, the later one replaces
        // the earlier here and receives the loans.
        m_entries.insert(entry.Attribute(QStringLiteral("id")), int(m_posts.size()));
        m_posts.append(post);
    }

    // Returns false, which ends the import, only when writing fails. An image without data or with
    // an id that is no plain file name is passed over with true, and Finish decides what becomes
    // of its cover.
    bool SaveImage(const XmlElement &image, QString *error)
    {
        const QString id = image.Attribute(QStringLiteral("id"));
        const QByteArray data = QByteArray::fromBase64(image.text.toLatin1());
        if (data.isEmpty() || id.isEmpty() || id.contains(QLatin1Char('/')) || id.contains(QLatin1Char('\\'))
            || id.startsWith(QLatin1Char('.')))
            return true;
        QFile file(QDir(m_imageFolder).filePath(id));
        if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size())
            return true;
        *error = QStringLiteral("The image %1 cannot be written to %2: %3.")
                     .arg(id, QDir::toNativeSeparators(m_imageFolder), file.errorString());
        return false;
    }

    // Loans that refer to an unknown entry are skipped. When a post has several loans, the person
    // of the last one remains, while a date is replaced only by a valid one.
    void AddLoans(const XmlElement &borrower)
    {
        for (const XmlElement &loan : borrower.children) {
            const int at = m_entries.value(loan.Attribute(QStringLiteral("entryRef")), -1);
            if (loan.name != QLatin1String("loan") || at < 0)
                continue;
            MusicItem &item = m_posts[at].item;
            item.personName = borrower.Attribute(QStringLiteral("name")).trimmed();
            const QDateTime lent = ImportValues::ParseDate(loan.Attribute(QStringLiteral("loanDate")), false);
            const QDateTime due = ImportValues::ParseDate(loan.Attribute(QStringLiteral("dueDate")), false);
            if (lent.isValid())
                item.loanDate = lent;
            if (due.isValid())
                item.returnDate = due;
            ImportValues::AddNote(item, QStringLiteral("Loan"), loan.text);
        }
    }

    QString m_imageFolder;
    QVector<CollectionPost> &m_posts;
    QHash<QString, QString> m_titles;
    QHash<QString, int> m_entries; // the post of each entry id
    struct Cover
    {
        // Index into m_posts, valid as long as posts are only appended.
        int post;
        QString field; // "cover" or "back"
        QString id;
    };
    QVector<Cover> m_covers; // the image ids of the posts' covers
    // Head counts the collections; above 1, Take ignores the elements that follow.
    int m_nCollections = 0;
};

} // namespace

bool ReadTellicoPosts(const QString &xmlPath, const QString &imageFolder, QVector<CollectionPost> &posts,
                      QString *error, const std::function<bool()> &keepGoing)
{
    CTellicoReader reader(imageFolder, posts);
    // The reader's own reasons are kept apart from error, because ReadXmlElements leaves error
    // alone when a callback stops it; they are copied over afterwards.
    QString refused;
    const bool read = ReadXmlElements(
        xmlPath, {QStringLiteral("collection")},
        {QStringLiteral("field"), QStringLiteral("entry"), QStringLiteral("image"), QStringLiteral("borrower")},
        [&](const XmlElement &head) { return reader.Head(head, &refused); },
        [&](const XmlElement &element) { return reader.Take(element, &refused); }, error, keepGoing);
    if (!refused.isEmpty())
        *error = refused;
    // Covers are settled only after a complete read. After a failure, posts may already hold the
    // entries read so far, so the caller must look at the result first.
    if (read)
        reader.Finish();
    return read;
}
