// A stored detail template whose page no viewer could lay out in good time: the window starts,
// follows the keyboard and opens Preferences, and the pane says why the page is not shown.
#include "Utf8.h"
#include "TestSupport.h"
#include "gui_Keyboard.h"
#include "gui_MainWindowFixture.h"
#include "gui_SamplePosts.h"
#include "gui_modal.h"

#include "assist/PreferencesDlg.h"
#include "frame/MainFrame.h"
#include "settings/Settings.h"
#include "views/BottomView.h"
#include "views/ItemListCtrl.h"
#include "views/TopView.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

using TestSupport::S;

const QList<FixtureItem> kItems = SamplePosts({SamplePost::NorthernLights, SamplePost::Tide});

// A stylesheet whose template "piece" is made n times over by halving, so the recursion stays
// shallow however many pieces there are; "wrap" puts what it makes around itself n deep.
QByteArray Sheet(const QByteArray &body)
{
    return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
           "<xsl:output method=\"html\"/>"
           "<xsl:template name=\"many\"><xsl:param name=\"n\"/><xsl:choose>"
           "<xsl:when test=\"$n &gt; 1\"><xsl:call-template name=\"many\"><xsl:with-param name=\"n\" "
           "select=\"floor($n div 2)\"/></xsl:call-template><xsl:call-template name=\"many\"><xsl:with-param "
           "name=\"n\" select=\"$n - floor($n div 2)\"/></xsl:call-template></xsl:when>"
           "<xsl:otherwise><xsl:call-template name=\"piece\"/></xsl:otherwise></xsl:choose></xsl:template>"
           "<xsl:template name=\"wrap\"><xsl:param name=\"n\"/><xsl:if test=\"$n &gt; 0\"><table border=\"1\"><tr>"
           "<td>a</td><td><xsl:call-template name=\"wrap\"><xsl:with-param name=\"n\" select=\"$n - 1\"/>"
           "</xsl:call-template></td></tr></table></xsl:if></xsl:template>"
           + body + "</xsl:stylesheet>";
}

QByteArray Many(int n, const QByteArray &piece, const QByteArray &before = {}, const QByteArray &after = {})
{
    return Sheet("<xsl:template match=\"/\"><html><body>" + before + "<xsl:call-template name=\"many\"><xsl:with-param "
                 "name=\"n\" select=\"" + QByteArray::number(n) + "\"/></xsl:call-template>" + after
                 + "</body></html></xsl:template><xsl:template name=\"piece\">" + piece + "</xsl:template>");
}

QByteArray Raw(const char *markup)
{
    return QByteArray("<xsl:text disable-output-escaping=\"yes\">") + markup + "</xsl:text>";
}

// The longest time the window's event loop went without a turn while it lived.
class CStallWatch
{
public:
    CStallWatch()
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_nLongest = qMax(m_nLongest, m_clock.restart());
        });
        m_timer.start(20);
    }
    qint64 Longest() const { return m_nLongest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_nLongest = 0;
};

} // namespace

TEST(HostilePage, WindowStartsAndAnswersWhateverTheStoredTemplateMakes)
{
    const struct
    {
        const char *name;
        QByteArray sheet;
    } cases[] = {
        {"tables nested 25 deep", Sheet("<xsl:template match=\"/\"><html><body><xsl:call-template name=\"wrap\">"
                                        "<xsl:with-param name=\"n\" select=\"25\"/></xsl:call-template></body>"
                                        "</html></xsl:template>")},
        {"a flat table of 60000 rows",
         Many(60000, "<tr><td>a</td><td>b</td><td>c</td></tr>", "<table border=\"1\">", "</table>")},
        {"30000 divisions within each other", Many(30000, Raw("&lt;div&gt;x"))},
        {"40000 spans within each other", Many(40000, Raw("&lt;span&gt;&lt;b&gt;x"))},
    };
    for (const auto &c : cases) {
        CMainWindowFixture fixture(kItems);
        const QString sheet = fixture.Path(S("hostile.xsl"));
        TestSupport::WriteFile(sheet, c.sheet);
        fixture.Settings().SetItemDetailView(sheet);

        CMainFrame &frame = fixture.Start();
        CBottomView &pane = frame.Detail();
        QTRY_VERIFY_WITH_TIMEOUT(pane.toPlainText().contains(S("too complex")), 20000);
        EXPECT_TRUE(pane.toPlainText().contains(S("hostile.xsl"))) << c.name;

        // The next post's page: the window keeps answering while it is made and refused.
        CStallWatch stalls;
        CItemListCtrl &list = frame.List().List();
        TestSupport::FocusOn(&list);
        const int row = list.currentIndex().row();
        const qint32 shown = pane.CurrentItem();
        pane.clear();
        TestSupport::PressKey(Qt::Key_Down);
        EXPECT_EQ(list.currentIndex().row(), row + 1) << c.name;
        EXPECT_NE(pane.CurrentItem(), shown) << c.name;
        QTRY_VERIFY_WITH_TIMEOUT(pane.toPlainText().contains(S("too complex")), 20000);
        // Unbounded, these pages hold the window for minutes; bounded, for a moment.
        EXPECT_LT(stalls.Longest(), 3000) << c.name;

        bool opened = false;
        HandleNextModalOf<CPreferencesDlg>([&opened](CPreferencesDlg *dlg) {
            opened = true;
            dlg->reject();
        }, OtherModals::Pass);
        QAction *preferences = FindMenuAction(frame, {S("&View"), S("&Preferences")});
        ASSERT_NE(preferences, nullptr);
        preferences->trigger();
        EXPECT_TRUE(opened) << c.name;
    }
}
