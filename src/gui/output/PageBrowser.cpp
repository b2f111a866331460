#include "PageBrowser.h"

#include "assist/LinkOpener.h"
#include "output/PageImages.h"
#include "settings/ProgramInfo.h"

#include <QTextBrowser>

void PreparePageBrowser(QTextBrowser &browser)
{
    CProgramInfo info;
    browser.setSearchPaths({info.GetImageDir(), info.GetTemplatesDir()});
    // A generated page has no file of its own to go back to: a link (an item's web address, an
    // audio file) opens in the program the desktop chooses, and the page stays.
    browser.setOpenLinks(false);
    QObject::connect(&browser, &QTextBrowser::anchorClicked, &browser, [&browser](const QUrl &url) {
        OpenLinkReportingFailure(url.toString(QUrl::FullyEncoded), &browser);
    });
}

void ShowGeneratedPage(QTextBrowser &browser, const QString &html)
{
    browser.setHtml(WithoutMissingImages(html, browser.searchPaths()));
}
