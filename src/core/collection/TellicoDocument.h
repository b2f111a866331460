#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Tellico's XML of a music collection (syntax version 11) around entries made by
// CTellicoEntries: the fields (Tellico's default music fields, a back cover, then one for each
// field of a post Tellico lacks), the entries, the images and the loans. Valid against Tellico's published DTD,
// with the two attributes of a borrower that Tellico writes and its DTD leaves undeclared
// declared in the document's own subset. Written in ISO-8859-1, characters outside it as
// references.
class CTellicoDocument final
{
public:
    // mediaTypes: the catalog's media type names, offered as the medium field's choices.
    explicit CTellicoDocument(const QStringList &mediaTypes);

    // Entries and their loans, in the order they are to stand.
    void AppendEntries(const QByteArray &entries, const QByteArray &loans);
    // An image of the archive (format as Tellico names it: "PNG", "JPEG"): Tellico keeps a cover
    // only when its image is listed.
    void AddImage(const QString &id, const QString &format);
    // The whole document; the document is empty afterwards.
    QByteArray Finish();

private:
    QByteArray m_xml;
    QByteArray m_images;
    QByteArray m_loans;
};
