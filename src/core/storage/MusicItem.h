#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// One item ("post") in memory: every column of `music`, with lookup names in place of ids.
// The item's own id is not part of it; callers hold it. Value and purchase price are text,
// exactly as the user typed them or as the list renders them ("12.50"). Every date of a new item
// is the zero date ("not set"): nobody bought, lent or recorded it on the day it was entered.
// The year of an item that nobody gave one: stored as such, shown as nothing.
inline constexpr qint32 kYearNotSet = 1900;

struct MusicItem
{
    MusicItem();

    QDateTime purchaseDate;     // purchasedate (the zero date for a new item)
    QString personName;         // person_name (on loan to)
    QDateTime loanDate;         // loandate
    QDateTime returnDate;       // returndate
    qint32 number = 0;          // number
    qint32 year = kYearNotSet;  // year
    qint32 grade = 1;           // grade
    QString title;              // title
    QString artistName;         // artist_name
    QString typeName;           // type_name
    QString genreName;          // cat_name
    QString subcatName;         // subcat_name
    QString value;              // value
    QString purchasedFromName;  // purchasedfrom_name
    QString frontImage;         // frontimage
    QString backImage;          // backimage
    QString length;             // length
    QString contents;           // contents
    QString notes;              // notes
    QString locationName;       // location_name
    qint32 inCollection = 1;    // incollection (yes/no)
    QString conditionName;      // condition_name
    QString purchasePrice;      // purchaseprice
    QString languageName;       // language_name
    QString countryName;        // country_name
    QString url;                // url
    QString labelName;          // label_name
    QString labelNumber;        // labelnumber
    QString studioName;         // studio_name
    QString producerName;       // producer_name
    qint32 ad = 0;              // ad: 0 N/A, 1 AAD, 2 ADD, 3 DAD, 4 DDD
    QString engineerName;       // engineer_name
    QDateTime recordingDate;    // recordingdate (the zero date for a new item)
    QString tourName;           // tourname
    QString conductorName;      // conductor_name
    QString orchestraName;      // orchestra_name
    QString freedbId;           // freedbid
    QString barcode;            // barcode
    QString mbid;               // mbid (the MusicBrainz release id)

    bool operator==(const MusicItem &other) const;
    bool operator!=(const MusicItem &other) const { return !(*this == other); }
};

// Every stored post needs an artist and a title, and blanks alone name nobody: "artist" or
// "title" for the first of them the item lacks, empty when it has both.
QString MissingArtistOrTitle(const MusicItem &item);
