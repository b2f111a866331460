/*
 * Builds a real main window over a temporary catalog and drives it with clicks and keys as a user
 * would. The fixture's constructor makes the settings and the catalog; Create() then builds the
 * document and the frame on them, and Show() waits until the frame can be used. Questions about
 * files are answered by the scripted chooser, and messages go to the recording sink. The free
 * helpers find items in trees, menus and headers and pass the input on to TestSupport.
 */
#include "gui_MainWindowFixture.h"

#include "document/CollectionDoc.h"
#include "frame/MainFrame.h"
#include "password/PasswordQuestions.h"
#include "settings/Settings.h"
#include "storage/CatalogFile.h"
#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"
#include "gui_Keyboard.h"
#include "gui_Mouse.h"
#include "gui_modal.h"

#include <QAbstractItemView>
#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMainWindow>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace GuiTestSupport {

bool MakeCatalog(const QString &path, const QString &password, const QList<FixtureItem> &items)
{
    // Every failure is reported here as well as returned, so a caller that ignores the result
    // still gets a failed test.
    if (!CatalogFile::CreateEmptyCatalog(path, password)) {
        ADD_FAILURE() << "cannot make " << path.toStdString();
        return false;
    }
    std::unique_ptr<CDatabase> db;
    if (!CDatabaseEx::OpenDatabase(db, path, password)) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return false;
    }
    const CMusicRecord record;
    for (const FixtureItem &fixture : items) {
        MusicItem item;
        item.artistName = fixture.artist;
        item.title = fixture.title;
        item.year = fixture.year;
        item.genreName = fixture.genre;
        const qint32 id = record.SaveItem(db.get(), item, -1);
        // A deleted item is stored first and then deleted by its new id, so the catalog has held
        // it. A negative id means the save failed.
        if (id < 0 || (fixture.deleted && !record.DeleteItem(db.get(), id, false))) {
            ADD_FAILURE() << "cannot store " << fixture.title.toStdString();
            return false;
        }
    }
    CDatabaseEx::CloseDatabase(db);
    return true;
}

QString CScriptedChooser::Next(const QString &initialName)
{
    // The proposed name is recorded even when no answer is left. Once the script has run out, each
    // further dialog counts as cancelled.
    initialNames << initialName;
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

ICatalogChooser::PasswordAnswer CScriptedChooser::AskCatalogPassword(const QString &path, int triesLeft,
                                                                      bool wrongBefore, QString *password,
                                                                      bool *remember)
{
    return askPasswords ? PasswordQuestions::AskCatalogPassword(path, triesLeft, wrongBefore, password, remember)
                        : PasswordAnswer::CannotAsk;
}

bool CScriptedChooser::ChooseNewCatalogPassword(const QString &path, QString *password, bool *remember)
{
    // Without askPasswords the base class decides, so a test gets the interface's default
    // behaviour and no dialog.
    return askPasswords ? PasswordQuestions::ChooseNewCatalogPassword(path, password, remember)
                        : ICatalogChooser::ChooseNewCatalogPassword(path, password, remember);
}

QString CScriptedChooser::ChooseCatalogToOpen(const QString &initialName, const QString &)
{
    return Next(initialName);
}

QString CScriptedChooser::ChooseCatalogToCreate(const QString &initialName, const QString &)
{
    return Next(initialName);
}

void AnswerNextMessageBox(QMessageBox::StandardButton button)
{
    // Call this before the action that opens the box: a modal box blocks its opener, so the click
    // has to be waiting already.
    HandleNextModalOf<QMessageBox>([button](QMessageBox *box) { TestSupport::Click(box->button(button)); },
                                   OtherModals::Pass);
}

CMainWindowFixture::CMainWindowFixture(const QList<FixtureItem> &items)
    : m_pSettings(std::make_unique<CSettings>(m_dir.filePath(QStringLiteral("Collection.ini"))))
{
    // The sink is installed before the catalog is made, so messages from that step are recorded
    // too.
    m_pInstalled = std::make_unique<CScopedMessageSink>(&sink);
    // The key is the password held by the same settings that the document gets later.
    MakeCatalog(CatalogPath(), m_pSettings->CatalogPassword(), items);
    m_pSettings->SetLastDatabase(CatalogPath());
}

CMainWindowFixture::~CMainWindowFixture()
{
    // Stopping here closes the frame and the document while the sink is still installed. Left to
    // the members' own destruction, m_pInstalled, declared last, would go first.
    Stop();
}

CMainFrame &CMainWindowFixture::Create()
{
    // The old frame refers to the old document, so both must go before m_pDoc is replaced.
    Stop();
    m_pDoc = std::make_unique<CCollectionDoc>(*m_pSettings, chooser, QString(), &keyring);
    m_pFrame = std::make_unique<CMainFrame>(*m_pDoc);
    return *m_pFrame;
}

void CMainWindowFixture::Show()
{
    // The order matters: the window must be on screen before it can become active, and input sent
    // before loading ends could meet an unfinished list.
    m_pFrame->ShowWithPlacement();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_pFrame.get()));
    m_pFrame->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_pFrame->IsLoading(); }));
}

void CMainWindowFixture::Stop()
{
    // The frame goes first, as at program exit: the views store their layout in the document.
    m_pFrame.reset();
    m_pDoc.reset();
}

void ClickTreeNode(QTreeWidget &tree, QTreeWidgetItem *node)
{
    ASSERT_NE(node, nullptr);
    // The item's rectangle is in viewport coordinates, so scroll first; otherwise the click could
    // land outside the visible part.
    tree.scrollToItem(node);
    TestSupport::Click(tree.viewport(), tree.visualItemRect(node).center());
}

QTreeWidgetItem *FindTreeNode(QTreeWidget &tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found =
        tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.constFirst();
}

void ClickRow(QAbstractItemView &view, int row)
{
    // The click lands in column 0, whichever columns the view shows.
    const QModelIndex index = view.model()->index(row, 0);
    view.scrollTo(index);
    TestSupport::Click(view.viewport(), view.visualRect(index).center());
}

QAction *FindMenuAction(QWidget &window, const QStringList &path)
{
    auto *main = qobject_cast<QMainWindow *>(&window);
    if (!main || path.isEmpty())
        return nullptr;
    QList<QAction *> actions = main->menuBar()->actions();
    QAction *found = nullptr;
    for (const QString &text : path) {
        // Clearing the match at each step keeps a parent menu from being returned when the next
        // text is not found.
        found = nullptr;
        for (QAction *action : std::as_const(actions)) {
            if (action->text() == text) {
                found = action;
                break;
            }
        }
        if (!found)
            return nullptr;
        // An entry without a submenu leaves nothing to search, so a longer path ends in null. The
        // last step may itself be a submenu: {"&File", "&Import"} gives the action that opens
        // Import.
        actions = found->menu() ? found->menu()->actions() : QList<QAction *>();
    }
    return found;
}

void PressKey(QWidget &widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // A message box that just closed may have left no window active; shortcuts need one.
    if (widget.isWindow())
        TestSupport::PressKeyIn(&widget, key, modifiers);
    else {
        TestSupport::FocusOn(&widget);
        TestSupport::PressKey(key, modifiers);
    }
}

void ClickHeader(QHeaderView &header, int logicalIndex)
{
    // The position already allows for horizontal scrolling. A section at 100 that is 80 wide is
    // clicked at x = 140.
    const QPoint point(header.sectionViewportPosition(logicalIndex)
                           + header.sectionSize(logicalIndex) / 2,
                       header.height() / 2);
    TestSupport::Click(header.viewport(), point);
}

QStringList ColumnTexts(const QAbstractItemView &view, int column)
{
    QStringList texts;
    // Only top-level rows are read; children in a tree model are left out.
    for (int row = 0; row < view.model()->rowCount(); ++row)
        texts << view.model()->index(row, column).data().toString();
    return texts;
}

} // namespace GuiTestSupport
