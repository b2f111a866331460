/*
 * Sets the starting values of a new item, compares two items field by field and names the first
 * required field that is blank.
 */
#include "MusicItem.h"

#include "CatalogDate.h"

// Members are initialized in the order the struct declares them. purchaseDate must stay declared
// before the other three dates, which copy it.
MusicItem::MusicItem()
    : purchaseDate(CatalogDate::Zero())
    , loanDate(purchaseDate)
    , returnDate(purchaseDate)
    , recordingDate(purchaseDate)
    , freedbId(QStringLiteral("0000000000"))
{
}

// A field added to the struct must be added here too, or a change to it goes unnoticed. Prices
// compare as text, so "12.5" and "12.50" differ.
bool MusicItem::operator==(const MusicItem &o) const
{
    return purchaseDate == o.purchaseDate && personName == o.personName && loanDate == o.loanDate
        && returnDate == o.returnDate && number == o.number && year == o.year && grade == o.grade
        && title == o.title && artistName == o.artistName && typeName == o.typeName
        && genreName == o.genreName && subcatName == o.subcatName && value == o.value
        && purchasedFromName == o.purchasedFromName && frontImage == o.frontImage
        && backImage == o.backImage && length == o.length && contents == o.contents
        && notes == o.notes && locationName == o.locationName && inCollection == o.inCollection
        && conditionName == o.conditionName && purchasePrice == o.purchasePrice
        && languageName == o.languageName && countryName == o.countryName && url == o.url
        && labelName == o.labelName && labelNumber == o.labelNumber && studioName == o.studioName
        && producerName == o.producerName && ad == o.ad && engineerName == o.engineerName
        && recordingDate == o.recordingDate && tourName == o.tourName
        && conductorName == o.conductorName && orchestraName == o.orchestraName
        && freedbId == o.freedbId && barcode == o.barcode && mbid == o.mbid;
}

QString MissingArtistOrTitle(const MusicItem &item)
{
    // The artist is tested first, so an item lacking both gives "artist". Trimming serves the test
    // only; the item keeps its blanks.
    if (item.artistName.trimmed().isEmpty())
        return QStringLiteral("artist");
    if (item.title.trimmed().isEmpty())
        return QStringLiteral("title");
    return QString();
}
