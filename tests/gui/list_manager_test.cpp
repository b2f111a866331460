// The list manager and its value dialog, driven through their widgets on a small catalog.
#include "editor/ListDescription.h"
#include "editor/ListManagerDlg.h"
#include "editor/ListValueDlg.h"
#include "editor/MusicItemDlg.h"
#include "gui_modal.h"
#include "TempCatalog.h"
#include "settings/Settings.h"
#include "storage/Database.h"
#include "storage/Lookups.h"
#include "storage/MusicRecord.h"
#include "gui_Keyboard.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The command id must be one that has a list: a reference is returned, which leaves no value to
// stand for "none".
const ListDescription &ListFor(int commandId)
{
    const ListDescription *list = ListDescriptions::ForCommand(commandId);
    EXPECT_NE(list, nullptr);
    return *list;
}

// Gives each test a temporary catalog with three posts by Alpha, the last of them deleted, one by
// Beta and one by Charlie. The Alpha and Charlie posts are lent to the person "Lent". The expected
// "Name|Used" rows follow from this: Alpha 3, Beta 1, Charlie 1, and Lent 4.
class ListManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // catalog that did not open.
        ASSERT_TRUE(m_catalog.IsOpen());
        m_settings = std::make_unique<CSettings>(m_catalog.filePath(QStringLiteral("settings.ini")));

        for (int i = 0; i < 3; ++i)
            m_alpha.append(AddItem(QStringLiteral("Alpha"), QStringLiteral("Lent")));
        // Deleted with false, the post stays in the catalog: it still counts as a use of Alpha,
        // and ArtistOf can still load it.
        ASSERT_TRUE(m_record.DeleteItem(m_catalog.db(), m_alpha.last(), false));
        m_beta = AddItem(QStringLiteral("Beta"), QString());
        AddItem(QStringLiteral("Charlie"), QStringLiteral("Lent"));
    }

    qint32 AddItem(const QString &artist, const QString &person)
    {
        MusicItem item;
        item.artistName = artist;
        item.title = QStringLiteral("Title");
        item.personName = person;
        // -1 saves the item as a new post; its id comes back and is kept where a test needs to
        // look the post up again.
        const qint32 id = m_record.SaveItem(m_catalog.db(), item, -1);
        EXPECT_GE(id, 0);
        return id;
    }

    // Goes by name, so after a merge it gives the id of the value that holds the name now, not the
    // one that held it when the test began.
    qint32 ArtistId(const QString &name)
    {
        return FindOrCreateLookup(m_catalog.db(), Lookups::Artists, name).Value();
    }

    // A track of the post by the artist, stored as the catalog stores it.
    qint32 AddTrack(qint32 post, const QString &artist)
    {
        CStatement insert = m_catalog.db()->Prepare(
            QStringLiteral("INSERT INTO tracks (title, artist_id, music_id) VALUES ('Song', ?, ?)"));
        // The artist is looked up before the insert runs, so nothing comes between the insert and
        // the reading of its id below.
        insert.BindInt(1, ArtistId(artist));
        insert.BindInt(2, post);
        EXPECT_TRUE(insert.Execute());
        return qint32(m_catalog.db()->LastInsertId());
    }

    // Reads the stored reference straight from the table, so a merge is checked by what it wrote
    // and not by what a dialog displays.
    qint64 TrackArtistId(qint32 track)
    {
        CStatement read = m_catalog.db()->Prepare(QStringLiteral("SELECT artist_id FROM tracks WHERE track_id = ?"));
        read.BindInt(1, track);
        EXPECT_TRUE(read.Next());
        return read.ColumnInt(0);
    }

    // Loads the post anew on each call, so it shows the name the catalog holds at that moment.
    QString ArtistOf(qint32 id)
    {
        MusicItem item;
        EXPECT_TRUE(m_record.LoadItem(m_catalog.db(), id, item).Value());
        return item.artistName;
    }

    // Every row of the value list as "Name|Used".
    static QStringList Rows(const CListManagerDlg &dialog)
    {
        // Column 0 holds the name and column 1 the uses, which gives rows such as "Alpha|3". The
        // ID in column 2 is left out, and a test that needs it reads the model itself.
        const QAbstractItemModel *model = dialog.findChild<QTableView *>(QStringLiteral("valueList"))->model();
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row)
            rows.append(model->index(row, 0).data().toString() + QLatin1Char('|') + model->index(row, 1).data().toString());
        return rows;
    }

    static QTableView *View(const CListManagerDlg &dialog)
    {
        return dialog.findChild<QTableView *>(QStringLiteral("valueList"));
    }

    static void SelectRow(const CListManagerDlg &dialog, const QString &name)
    {
        // The search starts at the first cell, looks through the name column only and stops at the
        // first hit, so of two values with the same name the upper one is selected. ASSERT_EQ
        // leaves this helper, not the calling test.
        QTableView *view = View(dialog);
        const QModelIndexList found =
            view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        view->selectRow(found.first().row());
    }

    // The tests read their results right after this call without waiting, because a click that
    // opens a modal dialog returns once that dialog is closed. Whatever is to answer the dialog
    // must therefore be set up before the click.
    static void Click(const QWidget &parent, const char *name)
    {
        QTest::mouseClick(parent.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    }

    // Types the value into the value dialog that opens next and clicks OK there.
    static void EnterValue(const QString &value, QString *shownName = nullptr, QString *shownUsed = nullptr)
    {
        // The lambda copies its captures because it runs after EnterValue has returned. The two
        // pointers lead to variables of the test, which must still exist when the dialog opens.
        // They are filled before the text is replaced, so they get what the dialog showed at
        // first.
        HandleNextModalOf<CListValueDlg>([=](CListValueDlg *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("valueEdit"));
            if (shownName)
                *shownName = edit->text();
            if (shownUsed)
                *shownUsed = dialog->findChild<QLabel *>(QStringLiteral("usedLabel"))->text();
            TestSupport::ReplaceText(edit, value);
            QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
    }

    static void AnswerQuestion(QMessageBox::StandardButton answer, QString *text)
    {
        // As in EnterValue, text must outlive this call. It receives "title|question" before the
        // button is clicked, since the box may be gone afterwards. The box must really offer the
        // given answer, as button() returns null for one it lacks.
        HandleNextModalOf<QMessageBox>([=](QMessageBox *box) {
            *text = box->windowTitle() + QLatin1Char('|') + box->text();
            box->button(answer)->click();
        });
    }

    // Declared first and so destroyed last: the settings file has its path from this catalog.
    TestSupport::CTempCatalog m_catalog;
    std::unique_ptr<CSettings> m_settings;
    CMusicRecord m_record;
    // The ids of the three Alpha posts, with the deleted one at the end.
    QVector<qint32> m_alpha;
    qint32 m_beta = -1;
};

TEST_F(ListManagerTest, ListsValuesByNameWithUsesCountedInTheRecycleBinToo)
{
    CListManagerDlg dialog(m_catalog.db(), *m_settings, ListFor(32788));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Artist list"));
    // Alpha shows 3 although one of its posts is deleted.
    EXPECT_EQ(Rows(dialog),
              QStringList({QStringLiteral("Alpha|3"), QStringLiteral("Beta|1"), QStringLiteral("Charlie|1")}));
    const QAbstractItemModel *model = View(dialog)->model();
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("ID"));
    // Row 1 is Beta in name order, so its ID cell must hold the id that the lookup gives for that
    // name.
    EXPECT_EQ(model->index(1, 2).data().toString(),
              QString::number(FindOrCreateLookup(m_catalog.db(), Lookups::Artists, QStringLiteral("Beta")).Value()));
}

TEST_F(ListManagerTest, PersonsListCountsTheItemsLentToEachPerson)
{
    CListManagerDlg dialog(m_catalog.db(), *m_settings, ListFor(32793));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Persons list"));
    // Three Alpha posts, the deleted one included, and Charlie's make 4; Beta's post has no
    // person.
    EXPECT_EQ(Rows(dialog), QStringList(QStringLiteral("Lent|4")));
}

TEST_F(ListManagerTest, AddedValueIsListedInNameOrderWithNoUses)
{
    CListManagerDlg dialog(m_catalog.db(), *m_settings, ListFor(32788));
    dialog.show();
    EnterValue(QStringLiteral("bravo"));
    Click(dialog, "addButton");
    // "bravo" between "Beta" and "Charlie" shows that case does not count in the order; by
    // character code the small b would come after the capital C.
    EXPECT_EQ(Rows(dialog), QStringList({QStringLiteral("Alpha|3"), QStringLiteral("Beta|1"),
                                         QStringLiteral("bravo|0"), QStringLiteral("Charlie|1")}));
    // A second value with a name that exists already is made all the same.
    EnterValue(QStringLiteral("Beta"));
    Click(dialog, "addButton");
    // The new Beta has no uses and the old one keeps its post, so the two rows differ in their
    // count.
    EXPECT_EQ(Rows(dialog).count(QStringLiteral("Beta|0")), 1);
    EXPECT_EQ(Rows(dialog).count(QStringLiteral("Beta|1")), 1);
}

TEST_F(ListManagerTest, EmptyValueIsRefusedAndTheDialogStaysOpen)
{
    // Opened with show, so the test goes on while the dialog is up. The id -1 marks a value not
    // saved yet, and it must still be -1 after OK is clicked on the empty field.
    CListValueDlg dialog(m_catalog.db(), ListFor(32788), -1, 0);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.SavedId(), -1);
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("idLabel"))->text(), QStringLiteral("-1"));

    // A manager opened afterwards reads the catalog and still finds the three values, so nothing
    // was written.
    CListManagerDlg manager(m_catalog.db(), *m_settings, ListFor(32788));
    EXPECT_EQ(Rows(manager).size(), 3);
}

TEST_F(ListManagerTest, RenameShowsForEveryItemThatUsesTheValue)
{
    CListManagerDlg dialog(m_catalog.db(), *m_settings, ListFor(32788));
    dialog.show();
    SelectRow(dialog, QStringLiteral("Alpha"));
    QString shownName, shownUsed;
    EnterValue(QStringLiteral("Omega"), &shownName, &shownUsed);
    Click(dialog, "editButton");
    EXPECT_EQ(shownName, QStringLiteral("Alpha"));
    EXPECT_EQ(shownUsed, QStringLiteral("3"));
    // The row moves as well as changing its name: Omega sorts last where Alpha was first.
    EXPECT_EQ(Rows(dialog),
              QStringList({QStringLiteral("Beta|1"), QStringLiteral("Charlie|1"), QStringLiteral("Omega|3")}));
    for (qint32 id : m_alpha)
        EXPECT_EQ(ArtistOf(id), QStringLiteral("Omega"));
}

TEST_F(ListManagerTest, DoubleClickEditsTheRow)
{
    CListManagerDlg dialog(m_catalog.db(), *m_settings, ListFor(32788));
    dialog.show();
    QTableView *view = View(dialog);
    const QRect cell = view->visualRect(view->model()->index(1, 0));
    // The quotation marks, semicolon and double hyphen mean something in SQL, so the name comes
    // back whole only if it is stored as plain data.
    EnterValue(QStringLiteral("Beta \"B\"; --"));
    // The single click makes this the pressed cell; an item view takes a double click on another
    // cell as an ordinary press. Row 1 is Beta.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(ArtistOf(m_beta), QStringLiteral("Beta \"B\"; --"));
    EXPECT_TRUE(Rows(dialog).contains(QStringLiteral("Beta \"B\"; --|1")));
}

TEST_F(ListManagerTest, DeleteAsksThenHidesTheValueWhileItemsKeepIt)
{
    CListManagerDlg dialog(m_catalog.db(), *m_settings, ListFor(32788));
    dialog.show();
    SelectRow(dialog, QStringLiteral("Beta"));
    QString question;
    // No comes first and must leave all three rows, so that the removal after Yes can only come
    // from the answer.
    AnswerQuestion(QMessageBox::No, &question);
    Click(dialog, "deleteButton");
    EXPECT_EQ(question, QStringLiteral("Confirm deletion|Do you want to delete 'Beta'?"));
    EXPECT_EQ(Rows(dialog).size(), 3);

    AnswerQuestion(QMessageBox::Yes, &question);
    Click(dialog, "deleteButton");
    EXPECT_EQ(Rows(dialog), QStringList({QStringLiteral("Alpha|3"), QStringLiteral("Charlie|1")}));

    // The editor no longer offers the value; the item that uses it still shows it.
    CMusicItemDlg newItem(m_catalog.db(), -1, *m_settings);
    auto *offered = newItem.findChild<QComboBox *>(QStringLiteral("artist"));
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->findText(QStringLiteral("Beta")), -1);
    // Finding Charlie shows that the box was filled, so the missing Beta is not just the result of
    // an empty list.
    EXPECT_NE(offered->findText(QStringLiteral("Charlie")), -1);
    CMusicItemDlg betaItem(m_catalog.db(), m_beta, *m_settings);
    EXPECT_EQ(betaItem.findChild<QComboBox *>(QStringLiteral("artist"))->currentText(), QStringLiteral("Beta"));
    EXPECT_EQ(ArtistOf(m_beta), QStringLiteral("Beta"));

    // Opened anew, the list still lacks Beta, so the deletion is in the catalog and not only in
    // the first dialog's view.
    CListManagerDlg reopened(m_catalog.db(), *m_settings, ListFor(32788));
    EXPECT_EQ(Rows(reopened).size(), 2);
}

TEST_F(ListManagerTest, KeysEditAndDeleteTheSelectedRow)
{
    CListManagerDlg dialog(m_catalog.db(), *m_settings, ListFor(32788));
    dialog.show();
    QTableView *view = View(dialog);
    SelectRow(dialog, QStringLiteral("Charlie"));
    // The keys go to whatever has the focus, so the table gets it before each key press, and again
    // below after the value dialog has closed.
    TestSupport::FocusOn(view);
    EnterValue(QStringLiteral("Delta"));
    TestSupport::PressKey(Qt::Key_Return);
    EXPECT_EQ(Rows(dialog),
              QStringList({QStringLiteral("Alpha|3"), QStringLiteral("Beta|1"), QStringLiteral("Delta|1")}));

    // Selected again by its new name, so the test does not depend on the selection outlasting the
    // edit.
    SelectRow(dialog, QStringLiteral("Delta"));
    QString question;
    AnswerQuestion(QMessageBox::Yes, &question);
    TestSupport::FocusOn(view);
    TestSupport::PressKey(Qt::Key_Delete);
    EXPECT_EQ(question, QStringLiteral("Confirm deletion|Do you want to delete 'Delta'?"));
    EXPECT_EQ(Rows(dialog), QStringList({QStringLiteral("Alpha|3"), QStringLiteral("Beta|1")}));
}

TEST_F(ListManagerTest, RenameToAnExistingNameAsksToMergeAndYesMovesPostsAndTracks)
{
    // The second case types "beta" in small letters: it must still meet the stored Beta, and the
    // merged value keeps the stored spelling. The use count then is 3 + 1 = 4.
    const struct
    {
        const char *typed;
        QMessageBox::StandardButton answer;
        QStringList rows;
        const char *alphaArtist;
    } cases[] = {
        // No first: it leaves everything as it was for the Yes that follows.
        {"Beta", QMessageBox::No, {QStringLiteral("Alpha|3"), QStringLiteral("Beta|1"), QStringLiteral("Charlie|1")},
         "Alpha"},
        {"beta", QMessageBox::Yes, {QStringLiteral("Beta|4"), QStringLiteral("Charlie|1")}, "Beta"},
    };
    // Taken before the merge, because afterwards the name Alpha no longer leads to this id.
    const qint32 alphaId = ArtistId(QStringLiteral("Alpha"));
    // The track is by Alpha but belongs to Beta's post, so it changes hands only if the merge
    // updates the tracks too. It adds nothing to the uses: Alpha still shows 3 in the first case.
    const qint32 track = AddTrack(m_beta, QStringLiteral("Alpha"));
    for (const auto &c : cases) {
        CListManagerDlg dialog(m_catalog.db(), *m_settings, ListFor(32788));
        dialog.show();
        SelectRow(dialog, QStringLiteral("Alpha"));
        QString question;
        bool stayedOpen = false;
        HandleNextModalOf<CListValueDlg>([&](CListValueDlg *valueDialog) {
            TestSupport::ReplaceText(valueDialog->findChild<QLineEdit *>(QStringLiteral("valueEdit")),
                                     QLatin1String(c.typed));
            // The question opens on top of the value dialog while the OK click is still being
            // handled, so its answer is set up in here, just before that click.
            AnswerQuestion(c.answer, &question);
            auto *buttons = valueDialog->findChild<QDialogButtonBox *>();
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            stayedOpen = valueDialog->isVisible();
            // After No the value dialog is still open, and the click on the edit button cannot
            // return until it is closed.
            if (stayedOpen)
                QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        Click(dialog, "editButton");
        EXPECT_EQ(question, QStringLiteral("Artist list|Merge \"Alpha\" into \"Beta\"?"));
        EXPECT_EQ(stayedOpen, c.answer == QMessageBox::No);
        EXPECT_EQ(Rows(dialog), c.rows) << c.typed;
        for (const qint32 id : m_alpha)
            EXPECT_EQ(ArtistOf(id), QLatin1String(c.alphaArtist));
        EXPECT_EQ(TrackArtistId(track), c.answer == QMessageBox::Yes ? ArtistId(QStringLiteral("Beta")) : alphaId);
        // After the merge Alpha's old id has no name any more; after No it still has one.
        EXPECT_EQ(GetLookupName(m_catalog.db(), Lookups::Artists, alphaId).isEmpty(), c.answer == QMessageBox::Yes);
    }
}

TEST_F(ListManagerTest, MergeCommandMovesTheSelectedValuesIntoTheChosenOne)
{
    // Here the track and its post are both by Beta, and both must end up with Charlie.
    const qint32 track = AddTrack(m_beta, QStringLiteral("Beta"));
    CListManagerDlg dialog(m_catalog.db(), *m_settings, ListFor(32788));
    dialog.show();
    QTableView *view = View(dialog);
    for (int row = 0; row < 3; ++row) {
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        // The first click selects row 0 alone, and the Ctrl clicks add rows 1 and 2 to it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, row ? Qt::ControlModifier : Qt::NoModifier, cell.center());
    }
    QStringList offered;
    HandleNextModalOf<QInputDialog>([&](QInputDialog *input) {
        auto *combo = input->findChild<QComboBox *>();
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        // The target is one of the selected values itself, and it keeps its own posts: 3 from
        // Alpha, 1 from Beta and its own 1 make "Charlie|5".
        combo->setCurrentIndex(combo->findText(QStringLiteral("Charlie")));
        QTest::mouseClick(input->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    Click(dialog, "mergeButton");
    EXPECT_EQ(offered, QStringList({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Charlie")}));
    EXPECT_EQ(Rows(dialog), QStringList(QStringLiteral("Charlie|5")));
    for (const qint32 id : m_alpha)
        EXPECT_EQ(ArtistOf(id), QStringLiteral("Charlie"));
    EXPECT_EQ(ArtistOf(m_beta), QStringLiteral("Charlie"));
    EXPECT_EQ(TrackArtistId(track), ArtistId(QStringLiteral("Charlie")));
}

TEST(ListDescriptionTest, EveryListsCommandOpensItsOwnList)
{
    const struct
    {
        int command;
        const char *title;
        const char *owningColumn;
    } cases[] = {
        {32788, "Artist list", "artist_id"},      {32789, "Genre list", "cat_id"},
        {32791, "Media Type list", "type_id"},    {32793, "Persons list", "person_id"},
        {32794, "Purchased From list", "purchasedfrom_id"}, {32804, "Orchestras list", "orchestra_id"},
    };
    for (const auto &c : cases) {
        const ListDescription &list = ListFor(c.command);
        EXPECT_EQ(list.Title(), QLatin1String(c.title));
        EXPECT_EQ(list.OwningColumn(), QLatin1String(c.owningColumn));
    }
    int lists = 0;
    // Counts the ids from 32780 to 32810 that have a list, which covers those the table above
    // leaves out. A list added in this range changes the total. 32790 lies between two list
    // commands and has none, so the ids cannot be taken as an unbroken run.
    for (int id = 32780; id <= 32810; ++id)
        lists += ListDescriptions::ForCommand(id) ? 1 : 0;
    EXPECT_EQ(lists, 16);
    EXPECT_EQ(ListDescriptions::ForCommand(32790), nullptr);
}

} // namespace

TEST_F(ListManagerTest, AtTheDefaultSizeFifteenValuesShowOnOneLineEachWithTheNameWidest)
{
    const QString longName = QStringLiteral("The Extraordinarily Long Name Of An Orchestra That Plays On");
    // -1 adds a new value each time. With the fixture's three there are 33 rows, more than the
    // fifteen asked for, and the long name tempts its row to grow to a second line.
    for (int i = 0; i < 30; ++i)
        SaveLookupName(m_catalog.db(), Lookups::Artists, -1, i == 0 ? longName : QStringLiteral("Artist %1").arg(i));
    CListManagerDlg dialog(m_catalog.db(), *m_settings, ListFor(32788));
    dialog.show();
    // Row positions and column widths are measured below, so the dialog has to be on the screen
    // and laid out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTableView *view = View(dialog);

    int fullyVisible = 0;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        // bottom() is the last pixel row of the cell itself. With rows 20 high in a viewport of
        // 300, the fifteenth ends at 299 and counts, while the sixteenth ends at 319 and does not.
        if (view->visualRect(view->model()->index(row, 0)).bottom() < view->viewport()->height())
            ++fullyVisible;
    }
    EXPECT_GE(fullyVisible, 15);
    EXPECT_FALSE(view->wordWrap());
    const int rowHeight = view->rowHeight(0);
    // Six pixels above the font's height leave room for one line of text but not for two.
    EXPECT_LE(rowHeight, view->fontMetrics().height() + 6);
    const QHeaderView *header = view->horizontalHeader();
    EXPECT_GT(header->sectionSize(0), header->sectionSize(1) + header->sectionSize(2));
    // The three columns fill the viewport exactly, with neither a gap at the right nor a need to
    // scroll sideways.
    EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(2), view->viewport()->width());
}
