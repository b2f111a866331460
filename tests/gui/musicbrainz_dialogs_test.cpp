/*
 * Tests the release chooser and the search dialog by themselves, with no server involved. The
 * chooser is filled from a fixture file run through ParseMbReleases and is shown with exec, so its
 * keys are sent from an OnModal callback registered beforehand. The search dialog is shown without
 * exec, and the test types into it directly and asks Search() after each step.
 */
#include "musicbrainz/FindReleaseDlg.h"
#include "musicbrainz/MbReleaseDlg.h"
#include "musicbrainz/MbReleaseXml.h"

#include "CdTestSupport.h"
#include "TestSupport.h"
#include "gui_Keyboard.h"
#include "gui_Mnemonics.h"
#include "gui_ModalHelpers.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using TestSupport::OnModal;
using TestSupport::PressKey;
using TestSupport::TypeText;

// EXPECT is used because the ASSERT macros need a function that returns void. If the file can't be
// opened, the test goes on with what an empty read gives.
CMbReleaseArray SearchReleases()
{
    QFile file(TestSupport::FixturePath(QStringLiteral("musicbrainz/search.xml")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    CMbReleaseArray releases;
    QString error;
    EXPECT_TRUE(ParseMbReleases(file.readAll(), releases, error));
    return releases;
}

// The chooser shown, then keys typed into it; the index it ends with (-1 when rejected).
int ChooseWithKeys(const std::vector<Qt::Key> &keys, QStringList *rows = nullptr)
{
    CMbReleaseDlg chooser(SearchReleases());
    // Registered before exec, which returns only when the chooser closes. The references it
    // captures stay valid because exec runs inside this function.
    OnModal<CMbReleaseDlg>([&keys, rows](CMbReleaseDlg *dialog) {
        // The rows are read before any key is sent, since Enter or Escape closes the chooser.
        if (rows) {
            auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("releases"));
            QStringList header;
            for (int c = 0; c < list->columnCount(); ++c)
                header.append(list->headerItem()->text(c));
            rows->append(header.join(QLatin1Char('|')));
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                QStringList cells;
                for (int c = 0; c < list->columnCount(); ++c)
                    cells.append(list->topLevelItem(i)->text(c));
                rows->append(cells.join(QLatin1Char('|')));
            }
        }
        for (const Qt::Key key : keys)
            PressKey(key);
    });
    return chooser.exec() == QDialog::Accepted ? chooser.ChosenIndex() : -1;
}

TEST(MbReleaseDlg, ListsTheChooserColumnsAndEnterTakesTheFirst)
{
    QStringList rows;
    // No arrow key is sent, so index 0 means that the first row is already current when the
    // chooser opens.
    EXPECT_EQ(ChooseWithKeys({Qt::Key_Return}, &rows), 0);
    EXPECT_EQ(rows, (QStringList{
                        QStringLiteral("Artist|Title|Date|Country|Label|Catalog number|Barcode|Format"),
                        QStringLiteral("The Velvet Lanterns feat. Ines V.|Harbour Lights|1994-03-07|GB|Blue Pier|BPR 1000|5012345678900|CD + DVD-Video"),
                        QStringLiteral("The Velvet Lanterns|Harbour Lights (Deluxe \"Tour\" Edition)|2014|US||||12\" Vinyl"),
                    }));
}

TEST(MbReleaseDlg, KeysChooseOrCancel)
{
    const struct
    {
        const char *name;
        std::vector<Qt::Key> keys;
        int chosen;
    } cases[] = {
        {"down, then Enter", {Qt::Key_Down, Qt::Key_Return}, 1},
        {"down and up again", {Qt::Key_Down, Qt::Key_Up, Qt::Key_Enter}, 0},
        {"Escape", {Qt::Key_Escape}, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseWithKeys(c.keys), c.chosen);
    }
}

TEST(FindReleaseDlg, TheWayTypedIntoIsTheSearchAndOkWaitsForText)
{
    CFindReleaseDlg dialog;
    dialog.show();
    dialog.activateWindow();
    // Key presses go to the focus widget, and there is none to rely on until the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto *ok = TestSupport::ButtonWithText(&dialog, QStringLiteral("&OK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->isEnabled());

    // The barcode field has the focus at first.
    TypeText(QStringLiteral(" 5012345678900 "));
    EXPECT_TRUE(ok->isEnabled());
    CMbSearch search = dialog.Search();
    EXPECT_EQ(search.kind, CMbSearch::Barcode);
    // The blanks typed around the number are cut off.
    EXPECT_EQ(search.barcode, QStringLiteral("5012345678900"));

    // Tab on to the artist field: typing there chooses the artist-and-title way.
    auto *artist = dialog.findChild<QLineEdit *>(QStringLiteral("artist"));
    // The limit of 20 ends the loop if Tab never reaches the field; the ASSERT then reports it.
    for (int tabs = 0; tabs < 20 && QApplication::focusWidget() != artist; ++tabs)
        PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(artist));
    TypeText(QStringLiteral("AC/DC"));
    search = dialog.Search();
    EXPECT_EQ(search.kind, CMbSearch::ArtistTitle);
    EXPECT_EQ(search.artist, QStringLiteral("AC/DC"));
    // An artist without a title is enough to search.
    EXPECT_TRUE(ok->isEnabled());

    // Choosing the catalog number way, still empty, disables OK.
    auto *byCatno = dialog.findChild<QRadioButton *>(QStringLiteral("byCatalogNumber"));
    // The click lands near the left edge, on the button's indicator, because a click beyond the
    // label's text might not count.
    QTest::mouseClick(byCatno, Qt::LeftButton, Qt::NoModifier, QPoint(6, byCatno->height() / 2));
    EXPECT_EQ(dialog.Search().kind, CMbSearch::CatalogNumber);
    // The barcode and artist typed earlier don't help: OK looks only at the way now chosen.
    EXPECT_FALSE(ok->isEnabled());
}

TEST(FindReleaseDlg, EachControlHasAnAltLetterOfItsOwn)
{
    CFindReleaseDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(TestSupport::SharedMnemonics(dialog), QStringList());
}

} // namespace
