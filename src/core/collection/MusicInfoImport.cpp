/*
 * Turns each <music> element of the export into one CollectionPost and appends it to the caller's
 * list. ReadXmlElements walks the file and calls back with an element tree, from which PostOf
 * fills the item and AddTracks the tracks. ValueOf and ListOf hide the different shapes a value
 * can have and give empty results for missing elements, so PostOf can ask for a field without
 * testing for it first. Values that fit no field end up as lines in the notes.
 */
#include "collection/MusicInfoImport.h"

#include "collection/ImportValues.h"
#include "collection/XmlElementTree.h"

namespace {

// A value as the export writes it: plain text, or a <displayname> (or <date>) inside.
QString ValueOf(const XmlElement *element)
{
    // Child() gives null for a missing element, and its result is passed straight in here.
    if (!element)
        return QString();
    for (const char *inner : {"displayname", "date"}) {
        if (element->Child(QLatin1String(inner)))
            return element->ChildText(QLatin1String(inner));
    }
    return element->text.trimmed();
}

QString ValueOf(const XmlElement &music, const char *name)
{
    return ValueOf(music.Child(QLatin1String(name)));
}

QStringList ListOf(const XmlElement &music, const char *group)
{
    QStringList names;
    if (const XmlElement *list = music.Child(QLatin1String(group))) {
        // The tag of the entries is not looked at; empty ones are dropped so that a join leaves no
        // stray "; ".
        for (const XmlElement &entry : list->children) {
            const QString name = ValueOf(&entry);
            if (!name.isEmpty())
                names << name;
        }
    }
    return names;
}

// The tracks of every disc, in the discs' order and each disc's by position, numbered on.
void AddTracks(const XmlElement &details, CTrackArray &tracks)
{
    // Tracks at this level are collected for sorting, while a detail with <details> of its own is
    // a disc whose tracks are appended at once by the recursion. The pointers refer into the tree,
    // which stays unchanged meanwhile.
    QVector<const XmlElement *> discTracks;
    for (const XmlElement &detail : details.children) {
        if (detail.Attribute(QStringLiteral("type")) == QLatin1String("track"))
            discTracks << &detail;
        else if (const XmlElement *inner = detail.Child(QStringLiteral("details")))
            AddTracks(*inner, tracks);
    }
    // Stable, so tracks with equal positions keep the file's order; a missing or unreadable
    // position counts as 0 and goes first.
    std::stable_sort(discTracks.begin(), discTracks.end(), [](const XmlElement *a, const XmlElement *b) {
        return a->ChildText(QStringLiteral("position")).toInt() < b->ChildText(QStringLiteral("position")).toInt();
    });
    for (const XmlElement *detail : std::as_const(discTracks)) {
        TrackItem track;
        track.title = detail->ChildText(QStringLiteral("title"));
        track.artistName = ListOf(*detail, "artists").join(QStringLiteral("; "));
        track.length = ImportValues::NormalisedLength(detail->ChildText(QStringLiteral("length")));
        // Counted over the whole post and not taken from the position: after a first disc of 10
        // tracks the second starts at 11.
        track.trackNumber = qint32(tracks.size() + 1);
        tracks.append(track);
    }
}

CollectionPost PostOf(const XmlElement &music)
{
    CollectionPost post;
    MusicItem &item = post.item;
    item.title = music.ChildText(QStringLiteral("title"));
    if (const XmlElement *released = music.Child(QStringLiteral("releasedate"))) {
        // A <year> inside the release date is preferred, else the year is taken from the start of
        // the date's own text. With neither, YearOf gives 0 and the item keeps its default year.
        const QString year = ValueOf(released->Child(QStringLiteral("year")));
        if (const int number = ImportValues::YearOf(year.isEmpty() ? ValueOf(released) : year))
            item.year = number;
    }
    item.artistName = ListOf(music, "artists").join(QStringLiteral("; "));
    const QStringList genres = ListOf(music, "genres");
    item.genreName = genres.value(0);
    item.labelName = ValueOf(music, "label");
    item.typeName = ImportValues::MediaTypeName(ValueOf(music, "format"));
    item.labelNumber = ValueOf(music, "labelnumber");
    item.barcode = ValueOf(music, "upc");
    item.locationName = ValueOf(music, "location");
    item.conditionName = ValueOf(music, "condition");
    item.countryName = ValueOf(music, "country");
    item.conductorName = ValueOf(music, "conductor");
    item.orchestraName = ValueOf(music, "orchestra");
    // Must come before the AddNote calls below, which append to the notes; set later, it would
    // wipe out their lines.
    item.notes = ValueOf(music, "notes");
    const int grade = ImportValues::GradeOf(ValueOf(music, "rating"), 10);
    if (grade >= 0)
        item.grade = grade;
    // False reads slashed dates month first: "3/4/2001" is 4 March.
    const QDateTime bought = ImportValues::ParseDate(ValueOf(music, "purchasedate"), false);
    if (bought.isValid())
        item.purchaseDate = bought;
    const QString price = ValueOf(music, "purchaseprice");
    // A price that cannot be read is kept as text: "ten dollars" has no digits, so it becomes the
    // note "Purchase Price: ten dollars".
    if (!price.isEmpty() && !ImportValues::ApplyPrice(item, "purchaseprice", price))
        ImportValues::AddNote(item, QStringLiteral("Purchase Price"), price);
    const QString value = ValueOf(music, "currentvalue");
    if (!value.isEmpty() && !ImportValues::ApplyPrice(item, "value", value))
        ImportValues::AddNote(item, QStringLiteral("Current Value"), value);
    // The item has room for one genre: of Rock, Pop and Jazz, Rock fills the field and the note
    // reads "Genre: Pop; Jazz".
    if (genres.size() > 1)
        ImportValues::AddNote(item, QStringLiteral("Genre"), genres.mid(1).join(QStringLiteral("; ")));
    ImportValues::AddNote(item, QStringLiteral("Composer"), ListOf(music, "composers").join(QStringLiteral("; ")));
    ImportValues::AddNote(item, QStringLiteral("Packaging"), ValueOf(music, "packaging"));
    if (const XmlElement *details = music.Child(QStringLiteral("details")))
        AddTracks(*details, post.tracks);
    return post;
}

} // namespace

bool ReadMusicInfoPosts(const QString &xmlPath, QVector<CollectionPost> &posts, QString *error,
                        const std::function<bool()> &keepGoing)
{
    return ReadXmlElements(
        xmlPath, {}, {QStringLiteral("music")}, [](const XmlElement &) { return true; },
        [&posts](const XmlElement &music) {
            // Posts are added behind those already in the list, and those read before a failure or
            // a cancel stay there.
            posts.append(PostOf(music));
            return true;
        },
        error, keepGoing);
}
