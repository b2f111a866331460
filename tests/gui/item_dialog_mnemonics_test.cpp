/*
 * Checks that Alt+letter leads to the input fields of the item dialog and of the track editor. Two
 * tables pair letters with fields, and for each entry a test opens a fresh dialog, chooses the
 * page with the mouse and presses the letter until the focus arrives. A second test for each
 * dialog works without a table: it walks the visible controls of a page and expects a mnemonic for
 * each input field that no button outside the pages uses. The page must be chosen before its
 * fields are examined, since hidden controls are passed over.
 */
#include "ItemDialogFixture.h"
#include "gui_Keyboard.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using EditorTest::Child;

namespace {

// Pressing Alt+letter on a page puts the focus into the field (after as many presses as the page
// has fields on that letter, where two share one).
struct MnemonicCase
{
    int page; // row of the item dialog's page list, or tab of the track editor
    char letter;
    const char *field;
};

// A letter may occur twice on a page, as A does for artist and ad2 on page 0. The order of the
// entries has no effect, because each one gets its own dialog. Pages 2 and 3 have no entries and
// are covered by the test that walks the controls.
const MnemonicCase kItemCases[] = {
    {0, 'A', "artist"},       {0, 'T', "title"},          {0, 'U', "studio"},       {0, 'P', "producer"},
    {0, 'E', "engineer"},     {0, 'D', "conductor"},      {0, 'O', "orchestra"},    {0, 'G', "language"},
    {0, 'Y', "country"},      {0, 'F', "frontImage"},     {0, 'B', "backImage"},    {0, 'I', "inCollection"},
    {0, 'G', "genre"},        {0, 'U', "subcategory"},    {0, 'M', "mediaType"},    {0, 'L', "label"},
    {0, 'L', "labelNumber"},  {0, 'B', "barcode"},        {0, 'H', "length"},       {0, 'Y', "recordingYear"},
    {0, 'R', "recordingDate"}, {0, 'T', "tourName"},      {0, 'A', "ad2"},          {0, 'Z', "mbid"},
    {1, 'L', "location"},     {1, 'I', "condition"},      {1, 'M', "number"},       {1, 'V', "value"},
    {1, 'P', "purchasePrice"}, {1, 'U', "url"},           {1, 'G', "grade"},        {1, 'D', "purchaseDate"},
    {1, 'F', "purchasedFrom"}, {1, 'O', "onLoan"},        {1, 'T', "onLoanTo"},     {1, 'A', "loanDate"},
    {1, 'R', "returnDate"},
};

// Letters are compared within a tab only. S stands for songwriter, studio and subcategory on tabs
// 0, 1 and 2, yet each of them must be reached with one press.
const MnemonicCase kTrackCases[] = {
    {0, 'T', "title"},    {0, 'Y', "year"},       {0, 'A', "artist"},      {0, 'H', "length"},
    {0, 'S', "songwriter"}, {0, 'D', "conductor"}, {0, 'R', "orchestra"},  {0, 'L', "label"},
    {0, 'N', "labelNumber"}, {1, 'S', "studio"},  {1, 'P', "producer"},    {1, 'E', "engineer"},
    {1, 'L', "language"}, {1, 'Y', "country"},    {2, 'G', "genre"},       {2, 'S', "subcategory"},
    {2, 'R', "grade"},    {2, 'A', "audioFile"},  {3, 'L', "lyrics"},      {4, 'N', "notes"},
};

// Counts the entries with the same page and letter, c itself included, so the result is at least 1
// for an entry of the table. For artist on page 0 it is 2, because ad2 is also on A. The result is
// the number of presses ReachWithMnemonic() may use.
template <size_t N>
int SharingLetter(const MnemonicCase (&cases)[N], const MnemonicCase &c)
{
    int count = 0;
    for (const MnemonicCase &other : cases)
        count += other.page == c.page && other.letter == c.letter;
    return count;
}

// Follows the chain of focus proxies to the widget that really receives the focus, as a field may
// hand it on. A widget without a proxy is returned unchanged; null is not allowed.
QWidget *FocusEnd(QWidget *widget)
{
    while (widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

bool HasFocus(QWidget *field)
{
    QWidget *focus = QApplication::focusWidget();
    QWidget *target = FocusEnd(field);
    // A composite field counts as focused when one of its inner widgets has the focus, so
    // descendants are accepted as well.
    return focus && (focus == target || target->isAncestorOf(focus));
}

// Presses Alt+letter until the focus is in the field; false when it is not after `presses`.
bool ReachWithMnemonic(QWidget *field, char letter, int presses)
{
    // Where two labels share a letter, Qt moves on to the next one with each press. The focus is
    // therefore checked after every press, as a further one would carry it away from the field
    // again.
    for (int press = 0; press < presses; ++press) {
        // Qt's key codes for A to Z equal the ASCII codes of the capitals, so the letters in the
        // tables must be upper case for this cast to work.
        TestSupport::PressKey(Qt::Key(letter), Qt::AltModifier);
        if (HasFocus(field))
            return true;
    }
    return false;
}

// Gives Alt+T for a text such as "&Title" and an empty sequence for a text without a mnemonic,
// which the callers use as their test for having one.
QKeySequence Mnemonic(const QString &text)
{
    return QKeySequence::mnemonic(text);
}

// The visible controls of a page a user types into or sets.
QList<QWidget *> InputFields(QWidget *page)
{
    QList<QWidget *> fields;
    const QList<QWidget *> children = page->findChildren<QWidget *>();
    for (QWidget *w : children) {
        // Controls inside a combo box are left out because the box itself is already in the list;
        // its inner line edit would otherwise be reported as a field without a mnemonic.
        if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus || qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QSlider *>(w)
            || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
            fields << w;
    }
    return fields;
}

// Every field of the page is reached by a mnemonic: its own (a check box), its group's, or a
// label's whose buddy is the field or the first control of the field's row. The letters keep clear
// of the buttons outside the page.
void ExpectEveryFieldHasAMnemonic(QWidget *page, const QList<QKeySequence> &taken, const char *pageName)
{
    // Only these labels can make a field reachable: one without a buddy has nothing to pass the
    // focus to, and a hidden one belongs to a part of the page not on display.
    QList<QLabel *> labels;
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (label->isVisible() && label->buddy() && !Mnemonic(label->text()).isEmpty())
            labels << label;
    }
    // This first pass looks for clashes and covers all labels with a buddy, group titles and
    // buttons of the page, whether or not they lead to an input field. Other widgets leave the
    // text empty and drop out below.
    for (QWidget *w : page->findChildren<QWidget *>()) {
        QString text;
        if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
            text = label->text();
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            text = box->title();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            text = button->text();
        if (w->isVisible() && !Mnemonic(text).isEmpty()) {
            EXPECT_FALSE(taken.contains(Mnemonic(text)))
                << pageName << ": \"" << text.toStdString() << "\" takes the letter of a button of the dialog";
        }
    }
    const QList<QWidget *> fields = InputFields(page);
    // A page with a single field hands the focus to it when the page is chosen.
    if (fields.size() == 1 && FocusEnd(page) == fields.constFirst())
        return;
    for (QWidget *field : fields) {
        bool reached = false;
        if (auto *button = qobject_cast<QAbstractButton *>(field))
            reached = !Mnemonic(button->text()).isEmpty();
        // A radio button may rely on the title of the group directly around it, so one mnemonic
        // serves the whole group.
        if (auto *box = qobject_cast<QGroupBox *>(field->parentWidget()); box && qobject_cast<QRadioButton *>(field))
            reached = reached || !Mnemonic(box->title()).isEmpty();
        // A label also covers the other controls in its buddy's container, so a row of several
        // controls needs one mnemonic. The page itself does not count as such a container;
        // otherwise a single label would cover all fields placed directly on it.
        for (QLabel *label : std::as_const(labels)) {
            QWidget *buddy = label->buddy();
            reached = reached || buddy == field
                      || (buddy->parentWidget() == field->parentWidget() && field->parentWidget() != page);
        }
        EXPECT_TRUE(reached) << pageName << ": " << field->metaObject()->className() << " \""
                             << field->objectName().toStdString() << "\" has no mnemonic";
    }
}

// Collects the letters that stay in use whichever page is shown. Buttons within the pages are left
// out, or their own letters would be reported as clashes with themselves.
QList<QKeySequence> ButtonMnemonicsOutside(QWidget *dialog, QWidget *pages)
{
    QList<QKeySequence> keys;
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (!pages->isAncestorOf(button) && !Mnemonic(button->text()).isEmpty())
            keys << Mnemonic(button->text());
    }
    return keys;
}

class ItemDialogMnemonicsTest : public MusicItemDialogTest
{
protected:
    // A stored post on loan, so the loan fields take the focus; its A/D is "ADD".
    qint32 StoreLentItem()
    {
        MusicItem item;
        item.artistName = QStringLiteral("Artist");
        item.title = QStringLiteral("Album");
        item.personName = QStringLiteral("Friend");
        item.ad = 2;
        return m_record.SaveItem(m_db.get(), item, -1);
    }

    // Returns void because a fatal gtest assertion requires it. A failed one ends only this
    // helper, and the calling test carries on.
    static void ChoosePage(CMusicItemDlg &dialog, int row)
    {
        auto *list = Child<QListWidget>(&dialog, "pageList");
        // Shortcuts and keyboard focus work in the active window only, so the dialog is activated
        // before anything is clicked or pressed.
        TestSupport::Activate(&dialog);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        ASSERT_EQ(list->currentRow(), row);
    }

    // Finds the page by its visibility, independently of the row in the list, and gives null when
    // none of the four is shown. Looking for a field below this page keeps the search away from
    // the other pages.
    static QWidget *CurrentPage(CMusicItemDlg &dialog)
    {
        const QList<QWidget *> pages = {Page(dialog, "generalPage"), Page(dialog, "personalPage"),
                                        Page(dialog, "tracksPage"), Page(dialog, "notesPage")};
        for (QWidget *page : pages) {
            if (page->isVisible())
                return page;
        }
        return nullptr;
    }
};

// The editor is shown without a modal loop, so the test goes on at once and sends the keys itself.
// The caller owns it, and it goes away with the pointer.
std::unique_ptr<CTrackDlg> OpenTrackEditor(CSettings &settings)
{
    TrackItem track;
    track.trackNumber = 1;
    track.title = QStringLiteral("Song");
    auto editor = std::make_unique<CTrackDlg>(track, LookupNames(), false, settings);
    editor->show();
    TestSupport::Activate(editor.get());
    return editor;
}

void ChooseTab(CTrackDlg &editor, int index)
{
    auto *tabs = editor.findChild<QTabWidget *>();
    // The rectangle of a tab is in the coordinates of the tab bar, so the click goes to the bar
    // and not to the tab widget.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    ASSERT_EQ(tabs->currentIndex(), index);
}

} // namespace

TEST_F(ItemDialogMnemonicsTest, AltLetterReachesEveryFieldOfTheItemPages)
{
    const qint32 id = StoreLentItem();
    for (const MnemonicCase &c : kItemCases) {
        SCOPED_TRACE(std::string("Alt+") + c.letter + " to " + c.field);
        // A new dialog for each entry gives the presses the same starting point. The focus left by
        // an earlier entry could change which of two fields on one letter comes first.
        auto dialog = Open(id);
        ChoosePage(*dialog, c.page);
        QWidget *field = Child<QWidget>(CurrentPage(*dialog), c.field);
        ASSERT_NE(field, nullptr);
        // A disabled field cannot take the focus. Checking it here separates a wrongly set up post
        // from a missing mnemonic.
        ASSERT_TRUE(field->isEnabled());
        EXPECT_TRUE(ReachWithMnemonic(field, c.letter, SharingLetter(kItemCases, c)))
            << "the focus is in " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    }
}

TEST_F(ItemDialogMnemonicsTest, EveryFieldOfEveryItemPageHasAMnemonicClearOfTheButtons)
{
    auto dialog = Open(StoreLentItem());
    // The parent of one page is the container of all of them, so only the buttons around the pages
    // are collected.
    const QList<QKeySequence> taken = ButtonMnemonicsOutside(dialog.get(), Page(*dialog, "generalPage")->parentWidget());
    // Guards the clash check, which could not fail if no letters had been found.
    ASSERT_EQ(taken.size(), 3);
    for (int row = 0; row < 4; ++row) {
        ChoosePage(*dialog, row);
        QWidget *page = CurrentPage(*dialog);
        ASSERT_NE(page, nullptr);
        ExpectEveryFieldHasAMnemonic(page, taken, qPrintable(page->objectName()));
    }
}

TEST(TrackEditorMnemonicsTest, AltLetterReachesEveryFieldOfEveryTab)
{
    // Declared before the settings and so destroyed after them, which keeps the directory in place
    // as long as they are in use.
    QTemporaryDir dir;
    CSettings settings(dir.filePath(QStringLiteral("settings.ini")));
    for (const MnemonicCase &c : kTrackCases) {
        SCOPED_TRACE(std::string("Alt+") + c.letter + " to " + c.field);
        auto editor = OpenTrackEditor(settings);
        ChooseTab(*editor, c.page);
        QWidget *field = Child<QWidget>(editor->findChild<QTabWidget *>()->currentWidget(), c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(ReachWithMnemonic(field, c.letter, SharingLetter(kTrackCases, c)));
    }
}

TEST(TrackEditorMnemonicsTest, EveryFieldOfEveryTabHasAMnemonicClearOfTheButtons)
{
    QTemporaryDir dir;
    CSettings settings(dir.filePath(QStringLiteral("settings.ini")));
    auto editor = OpenTrackEditor(settings);
    auto *tabs = editor->findChild<QTabWidget *>();
    const QList<QKeySequence> taken = ButtonMnemonicsOutside(editor.get(), tabs);
    // The number of tabs comes from the widget, so a tab added later is checked here even without
    // entries in kTrackCases.
    for (int index = 0; index < tabs->count(); ++index) {
        ChooseTab(*editor, index);
        ExpectEveryFieldHasAMnemonic(tabs->currentWidget(), taken, qPrintable(tabs->tabText(index)));
    }
}
