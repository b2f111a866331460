#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace GuiTestSupport {

// The text of each page of a PDF file, as pdftotext (poppler-utils) reads it, laid out as on the
// page; empty when the file cannot be read.
inline QStringList PdfPages(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast(); // after the last page's form feed
    return pages;
}

// The last line of a page's text: where its number stands.
inline QString LastLine(const QString &page)
{
    return page.trimmed().split(QLatin1Char('\n')).constLast().trimmed();
}

} // namespace GuiTestSupport
