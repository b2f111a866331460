/*
 * Parses the web service's XML replies into release structures, and its error replies into a text.
 * ReadDocument builds a libxml2 tree, and small helpers find children by name and copy their text
 * out as QString. ReadRelease, ReadMedium and ReadTrack nest along the XML's own structure. The
 * helpers accept a null node and answer with null or empty, so absent elements need no checks at
 * the call sites. Nodes belong to the document, which must live until reading is done.
 */
#include "MbReleaseXml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>
#include <mutex>

namespace {

// Compared with the namespace's URI, so the prefix a reply uses makes no difference.
constexpr char kNamespace[] = "http://musicbrainz.org/ns/mmd-2.0#";
// A release of a few hundred tracks is well under a megabyte; anything far beyond is not a reply.
constexpr qsizetype kMaxDocumentBytes = 16 * 1024 * 1024;

// Lets unique_ptr release the tree through libxml2's own function on each way out.
struct DocFree
{
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// Returns null for empty, oversized or unparsable input. The size limit also keeps the cast to int
// below in range.
DocPtr ReadDocument(const QByteArray &xml)
{
    // libxml2's global setup should be finished before several threads parse; call_once makes the
    // others wait for it.
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
    if (xml.isEmpty() || xml.size() > kMaxDocumentBytes)
        return nullptr;
    // No network, no DTD, no entity substitution: the reply is data, never a fetch.
    return DocPtr(xmlReadMemory(xml.constData(), int(xml.size()), "reply.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

// Error replies are matched with inNamespace false, by name alone. The type test matters there:
// libxml2 names its character data nodes "text", which would otherwise pass for the <text>
// element.
bool IsNamed(const xmlNode *node, const char *name, bool inNamespace = true)
{
    if (node->type != XML_ELEMENT_NODE || xmlStrcmp(node->name, BAD_CAST name) != 0)
        return false;
    if (!inNamespace)
        return true;
    return node->ns && xmlStrcmp(node->ns->href, BAD_CAST kNamespace) == 0;
}

// Looks at direct children only and returns the first match. A null parent gives null, so calls
// can be nested, as in Child(Child(node, "label-info-list"), "label-info").
const xmlNode *Child(const xmlNode *parent, const char *name)
{
    for (const xmlNode *node = parent ? parent->children : nullptr; node; node = node->next) {
        if (IsNamed(node, name))
            return node;
    }
    return nullptr;
}

// Visits the matching direct children in document order, which is what keeps tracks and media in
// sequence.
template <typename Visit>
void ForEachChild(const xmlNode *parent, const char *name, Visit visit)
{
    for (const xmlNode *node = parent ? parent->children : nullptr; node; node = node->next) {
        if (IsNamed(node, name))
            visit(node);
    }
}

QString Content(const xmlNode *node)
{
    if (!node)
        return QString();
    // libxml2 allocates this string, with the text of nested elements included, and the caller has
    // to free it with xmlFree. The value is a copy, so it outlives both the string and the
    // document.
    xmlChar *text = xmlNodeGetContent(node);
    const QString value = QString::fromUtf8(reinterpret_cast<const char *>(text)).trimmed();
    xmlFree(text);
    return value;
}

QString ChildText(const xmlNode *parent, const char *name)
{
    return Content(Child(parent, name));
}

QString Attribute(const xmlNode *node, const char *name)
{
    // Not trimmed, unlike Content: a join phrase such as " feat. " needs its spaces. A missing
    // attribute gives null, which becomes an empty string.
    xmlChar *value = xmlGetProp(node, BAD_CAST name);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return text;
}

qint64 Milliseconds(const QString &text)
{
    bool ok = false;
    const qint64 ms = text.toLongLong(&ok);
    // Empty, non-numeric and negative texts all become -1, the mark for an unknown length; 0
    // remains a real length.
    return ok && ms >= 0 ? ms : -1;
}

// The credit as printed: each name (the credited name, else the artist's) followed by its join
// phrase, which is kept exactly, spaces included.
QString ArtistCredit(const xmlNode *credit)
{
    QString text;
    ForEachChild(credit, "name-credit", [&text](const xmlNode *nameCredit) {
        // A credit "A" with the join phrase " feat. " followed by "B" gives "A feat. B".
        const xmlNode *credited = Child(nameCredit, "name");
        text += credited ? Content(credited) : ChildText(Child(nameCredit, "artist"), "name");
        text += Attribute(nameCredit, "joinphrase");
    });
    return text;
}

CMbTrack ReadTrack(const xmlNode *node)
{
    CMbTrack track;
    // A missing or unreadable position becomes 0, the same value a pregap track has; only the
    // pregap flag tells them apart.
    track.position = ChildText(node, "position").toInt();
    track.title = ChildText(node, "title");
    const xmlNode *recording = Child(node, "recording");
    track.recordingTitle = ChildText(recording, "title");
    track.lengthMs = Milliseconds(ChildText(node, "length"));
    // Falls back only when the track's own length is unknown; a length of 0 stands.
    if (track.lengthMs < 0)
        track.lengthMs = Milliseconds(ChildText(recording, "length"));
    const xmlNode *credit = Child(node, "artist-credit");
    // The track's credit replaces the recording's as a whole, the two are not mixed. With neither,
    // the artist stays empty.
    track.artist = ArtistCredit(credit ? credit : Child(recording, "artist-credit"));
    return track;
}

CMbMedium ReadMedium(const xmlNode *node)
{
    CMbMedium medium;
    medium.position = ChildText(node, "position").toInt();
    medium.format = ChildText(node, "format");
    ForEachChild(Child(node, "disc-list"), "disc", [&medium](const xmlNode *disc) {
        medium.discIds.append(Attribute(disc, "id"));
    });
    // Read before the track list so that it comes first in tracks. Position 0 is forced, whatever
    // the element says, because FillFromRelease uses it as the track number.
    if (const xmlNode *pregap = Child(node, "pregap")) {
        medium.tracks.append(ReadTrack(pregap));
        medium.tracks.last().position = 0;
        medium.tracks.last().pregap = true;
    }
    ForEachChild(Child(node, "track-list"), "track", [&medium](const xmlNode *track) {
        medium.tracks.append(ReadTrack(track));
    });
    return medium;
}

CMbRelease ReadRelease(const xmlNode *node)
{
    CMbRelease release;
    release.mbid = Attribute(node, "id");
    release.title = ChildText(node, "title");
    release.artist = ArtistCredit(Child(node, "artist-credit"));
    release.date = ChildText(node, "date");
    release.country = ChildText(node, "country");
    release.barcode = ChildText(node, "barcode");
    release.firstReleaseDate = ChildText(Child(node, "release-group"), "first-release-date");
    // Catalog number and label name are taken from the same entry, so they belong together even
    // when a release lists several labels.
    const xmlNode *labelInfo = Child(Child(node, "label-info-list"), "label-info");
    release.catalogNumber = ChildText(labelInfo, "catalog-number");
    release.label = ChildText(Child(labelInfo, "label"), "name");
    ForEachChild(Child(node, "medium-list"), "medium", [&release](const xmlNode *medium) {
        release.media.append(ReadMedium(medium));
    });
    return release;
}

} // namespace

// The list is emptied first, so a failure leaves no releases from an earlier call. A valid
// document without releases is a success with an empty list, which the lookups report as no match.
bool ParseMbReleases(const QByteArray &xml, CMbReleaseArray &releases, QString &error)
{
    releases.clear();
    const DocPtr doc = ReadDocument(xml);
    const xmlNode *root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root) {
        error = QStringLiteral("the reply is not XML");
        return false;
    }
    if (!IsNamed(root, "metadata")) {
        error = QStringLiteral("the reply is not a MusicBrainz document");
        return false;
    }
    const auto readList = [&releases](const xmlNode *list) {
        ForEachChild(list, "release", [&releases](const xmlNode *release) { releases.append(ReadRelease(release)); });
    };
    // Three shapes are accepted: a release directly below the root, a list below it, and a list
    // inside a disc element. Those that are absent give null and add nothing.
    if (const xmlNode *release = Child(root, "release"))
        releases.append(ReadRelease(release));
    readList(Child(root, "release-list"));
    readList(Child(Child(root, "disc"), "release-list"));
    return true;
}

QString ParseMbError(const QByteArray &xml)
{
    const DocPtr doc = ReadDocument(xml);
    const xmlNode *root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    // An empty result means the reply is not an error document, or one without text.
    if (!root || !IsNamed(root, "error", false))
        return QString();
    QStringList texts;
    for (const xmlNode *node = root->children; node; node = node->next) {
        if (IsNamed(node, "text", false))
            texts.append(Content(node));
    }
    // Several messages become one line, "a" and "b" giving "a; b".
    return texts.join(QLatin1String("; "));
}
