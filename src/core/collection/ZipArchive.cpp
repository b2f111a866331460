/*
 * Unpacks chosen entries of a zip archive into a folder and writes new archives, both through
 * libzip. UnpackZip checks the names and picks the targets first, then lets Unpack copy one entry
 * after another against a shared byte budget, and removes its files if a step fails. WriteZip
 * merely registers its sources with the archive; the data is read and written in zip_close, so the
 * sources have to stay valid until then.
 */
#include "collection/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace {

constexpr qint64 kBlockSize = 1 << 16;

// Used when zip_open fails, as there is then no archive to ask for its message. The text is copied
// before the error object is released.
QString ZipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// A name inside the archive: no absolute path, no drive, no ".." step.
bool StaysInside(const QString &entry)
{
    // Backslashes count as separators too, so "a\..\b" is split like "a/../b". Whole parts are
    // compared: ".." is refused anywhere in the path, while "a..b" passes.
    QString name = entry;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.startsWith(QLatin1Char('/')) || (name.size() > 1 && name.at(1) == u':'))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

// Copies one entry block by block. The budget is reduced by the bytes really unpacked, before they
// are written: with 100000 left, a first block of 65536 leaves 34464 and a second full block ends
// the copy. On failure a partial file may remain, which UnpackZip removes.
bool Unpack(zip_t *archive, zip_uint64_t index, const QString &path, qint64 &budget, QString *error)
{
    zip_file_t *entry = zip_fopen_index(archive, index, 0);
    if (!entry) {
        *error = QStringLiteral("An entry of the archive cannot be read: %1.").arg(QString::fromUtf8(zip_strerror(archive)));
        return false;
    }
    QFile file(path);
    bool ok = QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly);
    if (!ok)
        *error = QStringLiteral("%1 cannot be written: %2.").arg(QDir::toNativeSeparators(path), file.errorString());
    QByteArray block(kBlockSize, Qt::Uninitialized);
    while (ok) {
        const zip_int64_t read = zip_fread(entry, block.data(), zip_uint64_t(block.size()));
        if (read < 0) {
            *error = QStringLiteral("The archive is damaged: %1.").arg(QString::fromUtf8(zip_file_strerror(entry)));
            ok = false;
        } else if (read == 0) {
            break;
        } else if ((budget -= read) < 0) {
            *error = QStringLiteral("The archive unpacks to more than its limit allows; it may be a zip bomb.");
            ok = false;
        } else if (file.write(block.constData(), read) != read) {
            *error = QStringLiteral("%1 cannot be written: %2.").arg(QDir::toNativeSeparators(path), file.errorString());
            ok = false;
        }
    }
    // The entry is closed on failure as well, since the loop ends through ok and does not return.
    zip_fclose(entry);
    return ok;
}

// libzip calls this while it writes the archive; a result other than 0 cancels the writing.
int AskToCancel(zip_t *, void *context)
{
    const auto *keepGoing = static_cast<const std::function<bool()> *>(context);
    return (*keepGoing)() ? 0 : 1;
}

} // namespace

// Compares the signature of a zip's first local file header. An archive without entries starts
// differently and gives false, as does a file that cannot be opened.
bool IsZipFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("PK\x03\x04", 4);
}

bool UnpackZip(const QString &path, const QString &folder, const std::function<QString(const QString &entry)> &target,
               QString *error, const ZipLimits &limits)
{
    int code = 0;
    // ZIP_CHECKCONS adds stricter consistency checks on opening, so a damaged archive can be
    // refused before anything is unpacked.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        *error = QStringLiteral("The archive cannot be read (damaged or cut short?): %1.").arg(ZipErrorText(code));
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    QVector<std::pair<zip_uint64_t, QString>> wanted;
    bool ok = count >= 0;
    if (count > limits.entries) {
        *error = QStringLiteral("The archive has %1 entries, more than the %2 it may have.").arg(count).arg(limits.entries);
        ok = false;
    }
    // All names are checked before the first file is written, so one bad name refuses the archive
    // without leaving files. An empty answer from target skips the entry.
    for (zip_int64_t i = 0; ok && i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), 0));
        if (!StaysInside(name)) {
            *error = QStringLiteral("The archive names an entry outside itself (%1).").arg(name);
            ok = false;
        } else if (const QString relative = target(name); !relative.isEmpty()) {
            wanted.append({zip_uint64_t(i), QDir(folder).filePath(relative)});
        }
    }
    // One budget covers all entries together, as Unpack takes it by reference.
    qint64 budget = limits.unpackedBytes;
    QStringList written;
    for (const auto &[index, file] : std::as_const(wanted)) {
        if (!ok)
            break;
        // Noted before unpacking, so that a file broken off halfway is removed too. Folders
        // created on the way stay.
        written << file;
        ok = Unpack(archive, index, file, budget, error);
    }
    zip_discard(archive);
    if (!ok) {
        for (const QString &file : std::as_const(written))
            QFile::remove(file);
    }
    return ok;
}

bool WriteZip(const QString &path, const QVector<ZipEntry> &entries, QString *error,
              const std::function<bool()> &keepGoing)
{
    int code = 0;
    // ZIP_TRUNCATE ignores what an existing archive holds, but the file on disk is not replaced
    // until zip_close succeeds.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        *error = QStringLiteral("%1 cannot be written: %2.").arg(QDir::toNativeSeparators(path), ZipErrorText(code));
        return false;
    }
    bool ok = true;
    for (const ZipEntry &entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        // The buffer source does not copy the data; it points into entries, which the caller keeps
        // alive throughout the call. For a file, -1 means up to its end.
        zip_source_t *source = entry.sourceFile.isEmpty()
            ? zip_source_buffer(archive, entry.data.constData(), zip_uint64_t(entry.data.size()), 0)
            : zip_source_file(archive, QFile::encodeName(entry.sourceFile).constData(), 0, -1);
        const zip_int64_t index = source ? zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // zip_file_add takes over the source only on success; after a failure, such as a name
            // already in the archive, it must be freed here.
            if (source)
                zip_source_free(source);
            *error = QStringLiteral("%1 cannot be added to the archive: %2.").arg(entry.name, QString::fromUtf8(zip_strerror(archive)));
            ok = false;
            break;
        }
        // Images are compressed already; the XML is compressed fast.
        zip_set_file_compression(archive, zip_uint64_t(index), entry.sourceFile.isEmpty() ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 1);
    }
    // The callback keeps a pointer to keepGoing, which is valid because the archive is closed or
    // discarded before this function returns. AskToCancel restores the const.
    if (ok && keepGoing)
        zip_register_cancel_callback_with_state(archive, &AskToCancel, nullptr,
                                                const_cast<std::function<bool()> *>(&keepGoing));
    if (!ok) {
        zip_discard(archive);
        return false;
    }
    // The actual work happens here, so unreadable source files, a full disk and a cancellation all
    // show up as a failed close. The archive then remains open and has to be discarded.
    if (zip_close(archive) != 0) {
        *error = QStringLiteral("%1 cannot be written: %2.").arg(QDir::toNativeSeparators(path), QString::fromUtf8(zip_strerror(archive)));
        zip_discard(archive);
        return false;
    }
    return true;
}
