/*
 * Turns generated HTML into a text document and lays it out at a printer's resolution.
 * PageDocument builds the document with its image folders; LayOutForPrinter then binds it to the
 * device, sets margins and page size and completes the layout. The screen's resolution is passed
 * in, so the layout step itself does not ask the screen.
 */
#include "PageLayout.h"

#include "output/PageImages.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

namespace {

// Finds images with a plain name in the page's folders, as the page's browser does.
class CPageDocument final : public QTextDocument
{
public:
    explicit CPageDocument(const QStringList &folders) : m_folders(folders) {}

protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        // The first folder that holds the file wins; a name found in none goes to the default
        // lookup below.
        if (name.isRelative()) {
            for (const QString &folder : std::as_const(m_folders)) {
                const QString path = QDir(folder).filePath(name.path());
                if (QFileInfo(path).isFile())
                    return QTextDocument::loadResource(type, QUrl::fromLocalFile(path));
            }
        }
        return QTextDocument::loadResource(type, name);
    }

private:
    QStringList m_folders;
};

int DpiOf(qreal (QScreen::*dpi)() const)
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound((screen->*dpi)()) : 100;
}

} // namespace

QPointF ScreenDpi()
{
    return {qreal(DpiOf(&QScreen::logicalDotsPerInchX)), qreal(DpiOf(&QScreen::logicalDotsPerInchY))};
}

std::unique_ptr<QTextDocument> PageDocument(const QString &html, const QStringList &folders)
{
    auto document = std::make_unique<CPageDocument>(folders);
    document->setHtml(WithoutMissingImages(html, folders));
    return document;
}

QSizeF LayOutForPrinter(QTextDocument &document, QPaintDevice &printer, const QPointF &screenDpi)
{
    // 2 cm is 2 / 2.54 inch: at 96 dpi that is 75.59, cut to 75 pixels.
    const QSizeF margins(int(2 / 2.54 * screenDpi.x()), int(2 / 2.54 * screenDpi.y()));
    document.documentLayout()->setPaintDevice(&printer);
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setLeftMargin(margins.width());
    frame.setRightMargin(margins.width());
    frame.setTopMargin(margins.height());
    frame.setBottomMargin(margins.height());
    document.rootFrame()->setFrameFormat(frame);
    document.setPageSize(QSizeF(printer.width(), printer.height()));
    // QTextDocument lays out lazily; counting the pages needs the full layout, so the work happens
    // here and not during painting.
    document.pageCount(); // all of it now
    return margins;
}
