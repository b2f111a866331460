/*
 * Builds the texts that a lookup sends: search queries and request URLs. A search passes from
 * IsComplete through BuildReleaseQuery, which quotes and escapes each value, to MbUrl::Search,
 * which percent-encodes the result as a whole. The functions share no changing state, and the URL
 * builders do not check a release id, so IsMbid has to be asked first.
 */
#include "MbQuery.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// Kept at the end of the URLs, so that Release can extend the inc list by appending to it.
const QString kInclude = QStringLiteral("inc=artist-credits+labels+recordings+release-groups");

QString Base(const QString &server)
{
    QString base = server.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

// Escaping keeps a quote inside the value from ending the phrase early: field artist with value "
// A/B " gives artist:"A\/B".
QString Phrase(const QString &field, const QString &value)
{
    return field + QLatin1String(":\"") + EscapeQueryText(value.trimmed()) + QLatin1Char('"');
}

} // namespace

bool CMbSearch::IsComplete() const
{
    switch (kind) {
    case Barcode:
        return !barcode.trimmed().isEmpty();
    case CatalogNumber:
        return !catalogNumber.trimmed().isEmpty();
    case ArtistTitle:
        // Either one is enough; BuildReleaseQuery leaves out the empty one.
        return !artist.trimmed().isEmpty() || !title.trimmed().isEmpty();
    }
    return false;
}

QString EscapeQueryText(const QString &text)
{
    static const QString special = QStringLiteral("+-&|!(){}[]^\"~*?:\\/");
    QString escaped;
    // The worst case, where every character gets a backslash.
    escaped.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (special.contains(c))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

QString BuildReleaseQuery(const CMbSearch &search)
{
    switch (search.kind) {
    case CMbSearch::Barcode:
        return Phrase(QStringLiteral("barcode"), search.barcode);
    case CMbSearch::CatalogNumber:
        return Phrase(QStringLiteral("catno"), search.catalogNumber);
    case CMbSearch::ArtistTitle: {
        QStringList terms;
        if (!search.artist.trimmed().isEmpty())
            terms.append(Phrase(QStringLiteral("artist"), search.artist));
        if (!search.title.trimmed().isEmpty())
            terms.append(Phrase(QStringLiteral("release"), search.title));
        // With one term there is no AND; with none the query is empty, which IsComplete rules out
        // beforehand.
        return terms.join(QLatin1String(" AND "));
    }
    }
    return QString();
}

bool IsMbid(const QString &text)
{
    static const QRegularExpression uuid(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return uuid.match(text).hasMatch();
}

namespace MbUrl {

QString DiscId(const QString &server, const QString &discId)
{
    return Base(server) + QLatin1String("/ws/2/discid/") + QString::fromLatin1(QUrl::toPercentEncoding(discId))
           + QLatin1Char('?') + kInclude;
}

QString Toc(const QString &server, const QString &tocParameter)
{
    QString toc = tocParameter;
    // A plus sign stands for a space in a query string. The dash in the path below takes the place
    // of a disc id, so the service goes by the toc alone.
    toc.replace(QLatin1Char(' '), QLatin1Char('+'));
    return Base(server) + QLatin1String("/ws/2/discid/-?toc=") + toc + QLatin1String("&cdstubs=no&") + kInclude;
}

QString Release(const QString &server, const QString &mbid)
{
    // The suffix continues the inc list that kInclude ends with.
    return Base(server) + QLatin1String("/ws/2/release/") + mbid + QLatin1Char('?') + kInclude
           + QLatin1String("+discids");
}

QString Search(const QString &server, const QString &query)
{
    // The query holds quotes and spaces and may hold an ampersand, which unencoded would end the
    // parameter.
    return Base(server) + QLatin1String("/ws/2/release?query=") + QString::fromLatin1(QUrl::toPercentEncoding(query))
           + QLatin1String("&limit=25");
}

QString CoverArt(const QString &server, const QString &mbid, const QString &side)
{
    return Base(server) + QLatin1String("/release/") + mbid + QLatin1Char('/') + side;
}

} // namespace MbUrl
