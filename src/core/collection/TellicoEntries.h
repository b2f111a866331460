#pragma once

#include "storage/MusicItem.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The entries of posts in Tellico's XML, and their loans (a borrower with one loan each), for a
// CTellicoDocument: the default music fields, then the fields of TellicoExtraFields() whose value
// is not a new item's.
class CTellicoEntries final
{
public:
    // A track as Tellico's tracks table has it.
    struct Track
    {
        QString title;
        QString artist;
        QString length;
    };

    // An entry for the item with this id; coverId and backId name its covers among the archive's
    // images (empty: none).
    void Add(int entryId, const MusicItem &item, const QVector<Track> &tracks, const QString &coverId,
             const QString &backId);
    // The entries and the loans so far; both start empty again.
    QByteArray TakeEntries() { return std::exchange(m_xml, QByteArray()); }
    QByteArray TakeLoans() { return std::exchange(m_loans, QByteArray()); }

private:
    void Leaf(const char *name, const QString &text, int indent = 3);
    void Group(const char *name, const QStringList &values);

    QByteArray m_xml;
    QByteArray m_loans;
};
