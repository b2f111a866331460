#pragma once

#include "storage/MusicItem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// Tellico's XML of a music collection (syntax version 11), made in memory entry by entry: the
// fields (Tellico's default music fields, then one for each field of a post Tellico lacks), the
// entries, and the loans. Valid against Tellico's published DTD, with the two attributes of a
// borrower that Tellico writes and its DTD leaves undeclared declared in the document's own
// subset. Written in ISO-8859-1, characters outside it as references.
class CTellicoDocument final
{
public:
    // A track as Tellico's tracks table has it.
    struct Track
    {
        QString title;
        QString artist;
        QString length;
    };

    // mediaTypes: the catalog's media type names, offered as the medium field's choices.
    explicit CTellicoDocument(const QStringList &mediaTypes);

    // An entry for the item; coverId names its cover among the archive's images (empty: none).
    void AddEntry(const MusicItem &item, const QVector<Track> &tracks, const QString &coverId);
    // An image of the archive (format as Tellico names it: "PNG", "JPEG"): Tellico keeps a cover
    // only when its image is listed.
    void AddImage(const QString &id, const QString &format);
    // The whole document; the document is empty afterwards.
    QByteArray Finish();

private:
    void Leaf(const char *name, const QString &text, int indent = 3);
    void Group(const char *name, const QStringList &values);
    void Fields(const QStringList &mediaTypes);

    QByteArray m_xml;
    QByteArray m_images;
    QByteArray m_loans;
    int m_nEntries = 0;
};
