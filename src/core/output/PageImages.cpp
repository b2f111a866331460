/*
 * Cuts <img> tags out of a page when their source cannot be found locally. Each tag's src value is
 * extracted, its basic entities are decoded, and the result is checked as inline data, a file URL,
 * an absolute path or a name in the given folders. The text between removed tags is copied through
 * unchanged.
 */
#include "PageImages.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {

QString AttributeText(QString value)
{
    // &amp; is decoded last so that nothing is decoded twice: "&amp;lt;" has to become "&lt;", not
    // "<".
    return value.replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

bool ImageExists(const QString &source, const QStringList &folders)
{
    if (source.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return true;
    if (source.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QFileInfo(QUrl(source).toLocalFile()).isFile();
    if (source.isEmpty() || source.contains(QLatin1String("://")))
        return false; // nothing is fetched from the network
    if (QDir::isAbsolutePath(source))
        return QFileInfo(source).isFile();
    for (const QString &folder : folders) {
        if (QFileInfo(QDir(folder).filePath(source)).isFile())
            return true;
    }
    return false;
}

} // namespace

QString WithoutMissingImages(const QString &html, const QStringList &folders)
{
    static const QRegularExpression image(QStringLiteral("<img\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression source(QStringLiteral("\\bsrc\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator images = image.globalMatch(html);
    while (images.hasNext()) {
        const QRegularExpressionMatch tag = images.next();
        const QRegularExpressionMatch src = source.match(tag.captured());
        QString value;
        // The three groups are the double-quoted, single-quoted and unquoted forms, of which one
        // match fills at most one. With no src the value stays empty, and the tag is removed.
        for (int group = 1; group <= 3 && value.isEmpty(); ++group)
            value = src.captured(group);
        if (ImageExists(AttributeText(value), folders))
            continue;
        if (out.isEmpty())
            out.reserve(html.size());
        // Copies what lies between the last removed tag and this one; kept tags are part of that
        // stretch.
        out += QStringView(html).mid(copied, tag.capturedStart() - copied);
        copied = tag.capturedEnd();
    }
    // A removed tag ends beyond position 0, so 0 means that nothing was cut.
    if (copied == 0)
        return html;
    out += QStringView(html).mid(copied);
    return out;
}
