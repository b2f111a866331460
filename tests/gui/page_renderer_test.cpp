/*
 * Runs CPageRenderer on stylesheets written to a temporary folder and checks that WaitForPage
 * comes back with the renderer idle. Every case starts a request, may cancel or replace it from a
 * timer during the wait, and then counts the pages that pageReady delivered.
 */
#include "RunawayTemplate.h"

#include "output/PageRenderer.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

const char *const kQuickTemplate =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:template match=\"/\"><html><body><p>quick page</p></body></html></xsl:template></xsl:stylesheet>";

class PageRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        Write(S("item.xml"), "<item/>");
        Write(S("slow.xsl"), RunawayTemplate());
        Write(S("quick.xsl"), kQuickTemplate);
    }
    QString Path(const QString &name) const { return m_folder.filePath(name); }
    void Write(const QString &name, const QByteArray &text) const
    {
        // The file is flushed and closed as it goes out of scope, before a renderer reads it.
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir m_folder;
};

} // namespace

// WaitForPage returns once nothing asked for is still to come, however the wait ends, and
// never hangs on a page that will not arrive.
TEST_F(PageRendererTest, WaitForPageEndsWithTheLastRequestOrItsCancel)
{
    struct Case
    {
        const char *name;
        const char *firstTemplate;
        // null: nothing; else given the item's document and the quick template
        std::function<void(CPageRenderer &, const QString &, const QString &)> duringWait;
        int pages; // delivered
    };
    const Case cases[] = {
        {"a quick page", "quick.xsl", nullptr, 1},
        {"cancelled while waiting", "slow.xsl",
         [](CPageRenderer &renderer, const QString &, const QString &) { renderer.Cancel(); }, 0},
        {"another page asked for while waiting", "slow.xsl",
         [](CPageRenderer &renderer, const QString &item, const QString &quick) { renderer.Request(item, quick); },
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the renderer that is built on it, so it is destroyed after it.
        CXslTransformer transformer;
        CPageRenderer renderer(transformer);
        QStringList pages;
        QObject::connect(&renderer, &CPageRenderer::pageReady, &renderer,
                         [&pages](const XslResult &page) { pages << page.html; });
        renderer.Request(Path(S("item.xml")), Path(QString::fromUtf8(c.firstTemplate)));
        // The timer fires from the event loop, so the wait has to keep events running for the
        // cancel or the second request to happen at all. An empty function tests false, so the
        // quick case sets no timer.
        if (c.duringWait)
            QTimer::singleShot(20, &renderer, [&] { c.duringWait(renderer, Path(S("item.xml")), Path(S("quick.xsl"))); });
        renderer.WaitForPage();
        EXPECT_FALSE(renderer.IsBusy());
        // Two requests still give one page when the second replaces the first, and its text shows
        // that it is the quick one. An assert, because constFirst needs a list that is not empty.
        ASSERT_EQ(pages.count(), c.pages);
        if (c.pages)
            EXPECT_TRUE(pages.constFirst().contains(S("quick page"))) << pages.constFirst().toStdString();
    }
}
