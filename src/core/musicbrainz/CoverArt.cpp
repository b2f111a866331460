/*
 * Fetches a release's front and back cover over HTTP and puts them where an item can use them.
 * AddCovers hands DownloadCovers a temporary folder, DownloadCovers runs FetchCover once per side,
 * and ImageFormatOf both checks the received bytes and supplies the file extension. A side the
 * server lacks is skipped, while any other failure ends the whole operation and removes the side
 * already stored. The item is touched only after both sides have gone through.
 */
#include "CoverArt.h"

#include "MbQuery.h"
#include "net/HttpClient.h"
#include "storage/CoverImageCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// FetchCover's error text spells this limit out as 20 MB, so the two change together.
constexpr qint64 kMaxCoverBytes = 20 * 1024 * 1024;

} // namespace

QString ImageFormatOf(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("png");
    if (bytes.startsWith("\xff\xd8\xff"))
        return QStringLiteral("jpg");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QStringLiteral("gif");
    // Two letters could begin ordinary text, so a length is required as well: a 26-byte body is
    // refused, a 27-byte one accepted.
    if (bytes.startsWith("BM") && bytes.size() > 26)
        return QStringLiteral("bmp");
    // RIFF is a container that other formats such as WAV share; the kind stands at offset 8, after
    // the four-byte tag and a four-byte size.
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QStringLiteral("webp");
    return QString();
}

CoverFetch FetchCover(const QString &server, const QString &mbid, const QString &side, const QString &userAgent,
                      const std::atomic_bool *cancel, QByteArray &image, QString &error)
{
    // Checked before the id goes into a URL. The message quotes at most 80 characters of a bad id.
    if (!IsMbid(mbid)) {
        error = QStringLiteral("\"%1\" is not a MusicBrainz release id.").arg(mbid.left(80));
        return CoverFetch::Failed;
    }
    CHttpRequest request;
    request.url = MbUrl::CoverArt(server, mbid, side);
    request.userAgent = userAgent.toUtf8();
    request.maxBytes = kMaxCoverBytes;
    // The lambda keeps the pointer and reads the flag anew at each call, so a cancel set during
    // the transfer is seen.
    if (cancel)
        request.isCancelled = [cancel] { return cancel->load(); };
    const CHttpReply reply = Http::Get(request);
    // Must come before the general failure test, or a release without this side would fail the
    // whole download. error stays untouched here.
    if (reply.error == HttpError::HttpStatus && reply.status == 404)
        return CoverFetch::None;
    if (!reply.Ok()) {
        error = reply.error == HttpError::TooLarge
                    ? QStringLiteral("The %1 cover at %2 is larger than 20 MB.").arg(side, request.url)
                    : QStringLiteral("The %1 cover could not be read from %2: %3").arg(side, request.url, reply.message);
        return CoverFetch::Failed;
    }
    // A successful reply can still carry something else, such as an HTML page. This check also
    // guarantees DownloadCovers a non-empty extension.
    if (ImageFormatOf(reply.body).isEmpty()) {
        error = QStringLiteral("The %1 cover from %2 is not an image.").arg(side, request.url);
        return CoverFetch::Failed;
    }
    image = reply.body;
    return CoverFetch::Found;
}

bool DownloadCovers(const QString &server, const QString &mbid, const QString &userAgent, const QString &folder,
                    const std::atomic_bool *cancel, QString &front, QString &back, QString &error)
{
    QString paths[2];
    // Removes the sides completed so far; an empty entry is a side that was absent or not reached.
    const auto forget = [&paths] {
        for (const QString &path : paths) {
            if (!path.isEmpty())
                QFile::remove(path);
        }
    };
    const char *const sides[2] = {"front", "back"};
    for (int i = 0; i < 2; ++i) {
        const QString side = QLatin1String(sides[i]);
        QByteArray image;
        const CoverFetch got = FetchCover(server, mbid, side, userAgent, cancel, image, error);
        if (got == CoverFetch::None)
            continue;
        if (got == CoverFetch::Failed) {
            forget();
            return false;
        }
        // The extension comes from the bytes: a front cover starting with ff d8 ff becomes
        // "front.jpg".
        const QString path = QDir(folder).filePath(side + QLatin1Char('.') + ImageFormatOf(image));
        QFile file(path);
        // QFile buffers its writes, so the flush is what brings a full disk to light before the
        // file counts as written.
        const bool written = file.open(QIODevice::WriteOnly) && file.write(image) == image.size() && file.flush();
        file.close();
        if (!written) {
            // This path is not in paths yet, so forget would miss the partial file.
            QFile::remove(path);
            error = QStringLiteral("The %1 cover could not be written to %2.").arg(side, path);
            forget();
            return false;
        }
        paths[i] = path;
    }
    front = paths[0];
    back = paths[1];
    return true;
}

bool AddCovers(const QString &server, const QString &mbid, const QString &userAgent, const QString &imageDir,
               const std::atomic_bool *cancel, MusicItem &item, QString &error)
{
    // The folder and the downloads in it vanish when this object goes out of scope, on failure and
    // success alike; what is to last must be copied out first.
    QTemporaryDir downloads;
    QString downloaded[2];
    if (!downloads.isValid()) {
        error = QStringLiteral("No temporary folder could be made for the covers.");
        return false;
    }
    if (!DownloadCovers(server, mbid, userAgent, downloads.path(), cancel, downloaded[0], downloaded[1], error))
        return false;
    QString names[2];
    const char *const sides[2] = {"Front", "Back"};
    for (int i = 0; i < 2; ++i) {
        if (downloaded[i].isEmpty())
            continue;
        names[i] = CopyCoverImage(downloaded[i], item.title, QLatin1String(sides[i]), imageDir);
        if (names[i].isEmpty()) {
            // Only the back can fail with a front already copied. The name is relative to
            // imageDir, hence the join.
            if (i == 1 && !names[0].isEmpty())
                QFile::remove(QDir(imageDir).filePath(names[0]));
            error = QStringLiteral("The %1 cover could not be saved in %2.").arg(QLatin1String(sides[i]).toString().toLower(), imageDir);
            return false;
        }
    }
    // Set after the loop so that a failed back leaves the item alone. A side without a cover keeps
    // the image the item had.
    if (!names[0].isEmpty())
        item.frontImage = names[0];
    if (!names[1].isEmpty())
        item.backImage = names[1];
    return true;
}
