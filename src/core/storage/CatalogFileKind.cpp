/*
 * Explains why a file offered as a catalog does not open. WhyNotAFile tests the path before the
 * engine touches it. WhyNotReadable serves once the engine has found no database, and goes through
 * the first 512 bytes from the surest sign to the weakest: the SQLite header, the signature table,
 * text, and at last a wrong key. LooksEncrypted is that last outcome as a yes or no.
 */
#include "storage/CatalogFileKind.h"

#include "support/SpecialFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

struct Signature
{
    // Counted from the start of the file: the two Access names begin at byte 4, so a match
    // compares bytes 4 to 18.
    int offset;
    QByteArray bytes;
    const char *kind;
};

// The kinds of file a collector is likely to pick by mistake.
const Signature kSignatures[] = {
    {4, QByteArrayLiteral("Standard Jet DB"), "an Access (Jet) database"},
    {4, QByteArrayLiteral("Standard ACE DB"), "an Access database"},
    {0, QByteArrayLiteral("%PDF-"), "a PDF document"},
    {0, QByteArrayLiteral("PK\x03\x04"), "a ZIP archive or office document"},
    {0, QByteArrayLiteral("\x89PNG"), "a PNG image"},
    {0, QByteArrayLiteral("\xFF\xD8\xFF"), "a JPEG image"},
    {0, QByteArrayLiteral("GIF8"), "a GIF image"},
    {0, QByteArrayLiteral("ID3"), "an MP3 audio file"},
    {0, QByteArrayLiteral("fLaC"), "a FLAC audio file"},
    {0, QByteArrayLiteral("OggS"), "an Ogg audio file"},
    {0, QByteArrayLiteral("RIFF"), "a RIFF (WAV or AVI) file"},
    {0, QByteArrayLiteral("\x1F\x8B"), "a gzip archive"},
    {0, QByteArrayLiteral("\x7F" "ELF"), "a program"},
    {0, QByteArrayLiteral("<?xml"), "an XML file"},
};

// No control characters and mostly ASCII: text in any of the usual encodings, not the evenly
// spread bytes of an encrypted file.
bool LooksLikeText(const QByteArray &head)
{
    int ascii = 0;
    for (const char c : head) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\n' && c != '\r' && c != '\t')
            return false;
        ascii += byte < 0x80 ? 1 : 0;
    }
    // Nine bytes in ten must be ASCII: of 512 bytes, 461 pass (4610 >= 4608) and 460 do not
    // (4600). An empty head is not text.
    return !head.isEmpty() && ascii * 10 >= head.size() * 9;
}

QString NotACatalogBecause(const QString &path, const QString &kind)
{
    // Both values go into one arg() call, so a "%2" inside the file name is not taken for a
    // placeholder.
    return QStringLiteral("%1 is not a Calyx Music catalog: it is %2.").arg(path, kind);
}

// What is left when the first bytes show no other kind: the evenly spread bytes of encryption.
QString WrongKey(const QString &path)
{
    return QStringLiteral("%1 cannot be opened with the catalog password: it is a catalog with another "
                          "password, a damaged catalog, or not a catalog at all.")
        .arg(path);
}

} // namespace

namespace CatalogFileKind {

QString WhyNotAFile(const QString &path)
{
    // Before anything opens it: a pipe or a device would block the open or never end.
    const QString special = SpecialFile::KindOf(path);
    if (!special.isEmpty())
        return QStringLiteral("%1 is not a Calyx Music catalog (%2).").arg(path, special);
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("The catalog %1 does not exist.").arg(path);
    if (info.isDir())
        return QStringLiteral("%1 is a folder, not a Calyx Music catalog.").arg(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The catalog %1 cannot be read: %2.").arg(path, file.errorString());
    if (file.size() == 0)
        return QStringLiteral("%1 is an empty file, not a Calyx Music catalog.").arg(path);
    return QString();
}

QString WhyNotReadable(const QString &path, bool keyed)
{
    QFile file(path);
    // A file that cannot be opened gives an empty head, which matches nothing below and ends as
    // WrongKey. OpenCatalogFile therefore has WhyNotAFile rule out unreadable and empty files
    // first.
    const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(512) : QByteArray();
    // The 16 bytes compared include the NUL that ends the header text.
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return keyed ? QStringLiteral("%1 is an unencrypted SQLite database, not a Calyx Music catalog (catalogs "
                                      "are encrypted with the catalog password).")
                           .arg(path)
                     : NotACatalog(path, QString());
    // Comes before the text test, because a file starting with "<?xml" or "%PDF-" can also pass as
    // text. On a short head mid() returns fewer bytes, which then equal no signature.
    for (const Signature &signature : kSignatures) {
        if (head.mid(signature.offset, signature.bytes.size()) == signature.bytes)
            return NotACatalogBecause(path, QString::fromLatin1(signature.kind));
    }
    if (LooksLikeText(head))
        return NotACatalogBecause(path, QStringLiteral("a text file"));
    return WrongKey(path);
}

bool LooksEncrypted(const QString &path)
{
    // The outcome is recognised by its message, so no other branch may return the text of
    // WrongKey. The keyed argument only changes the wording for a plain SQLite file, which differs
    // from WrongKey either way.
    return WhyNotReadable(path, true) == WrongKey(path);
}

QString NotACatalog(const QString &path, const QString &detail)
{
    return detail.isEmpty() ? QStringLiteral("%1 is not a Calyx Music catalog.").arg(path)
                            : QStringLiteral("%1 is not a Calyx Music catalog: %2.").arg(path, detail);
}

} // namespace CatalogFileKind
