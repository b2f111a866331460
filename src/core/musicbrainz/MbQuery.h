#pragma once

#include <QString>

// A release search as the user asks for it: by barcode, by catalog number, or by artist and title.
struct CMbSearch
{
    enum Kind { Barcode, CatalogNumber, ArtistTitle };
    Kind kind = Barcode;
    QString barcode;
    QString catalogNumber;
    QString artist;
    QString title;

    // Whether the fields the kind needs are filled.
    bool IsComplete() const;
};

// The search's query text, each value a quoted phrase with the query syntax's special characters
// escaped: barcode:"5099", catno:"CDP 7 46208 2", artist:"A" AND release:"T".
QString BuildReleaseQuery(const CMbSearch &search);

// Escapes + - & | ! ( ) { } [ ] ^ " ~ * ? : \ / with a backslash.
QString EscapeQueryText(const QString &text);

// A release id as the service writes it (a lower-case UUID); anything else never enters a URL.
bool IsMbid(const QString &text);

// The web service's addresses below server (for example https://musicbrainz.org, no final "/").
namespace MbUrl {
QString DiscId(const QString &server, const QString &discId);
QString Toc(const QString &server, const QString &tocParameter);
QString Release(const QString &server, const QString &mbid);
QString Search(const QString &server, const QString &query);
// The Cover Art Archive's image of one side ("front" or "back") of a release.
QString CoverArt(const QString &server, const QString &mbid, const QString &side);
} // namespace MbUrl
