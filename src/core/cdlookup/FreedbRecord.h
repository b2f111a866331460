#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// One disc's xmcd record as a freedb server sends it for a read command.
struct CFreedbRecord
{
    QVector<quint32> offsets;          // "Track frame offsets:" block
    qint32 discLength = 0;             // "Disc length:", seconds
    qint32 revision = 0;               // "Revision:"
    QString submitClient;              // "Submitted via:", first word
    QString submitVersion;             // second word
    QString submitComment;             // third word, may be empty
    quint32 discId = 0;                // DISCID
    QString artist;                    // DTITLE before " / "
    QString title;                     // DTITLE after " / "
    QStringList trackTitles;           // TTITLE0, TTITLE1, ...
    QString extendedData;              // EXTD
    QStringList trackExtendedData;     // EXTT0, EXTT1, ...
    QVector<qint32> playOrder;         // PLAYORDER
    qint32 year = 0;                   // DYEAR
    QString genre;                     // DGENRE

    // Empties texts and lists; discId 0, discLength, revision and year -1.
    void Clear();
};

// Parses a read reply body: the status line (210 to 219) and the record, the terminating "." line
// already removed. False when the status is wrong or the record is incomplete; the record's
// content is then not to be used.
bool ParseRecord(const QString &body, CFreedbRecord &record);
