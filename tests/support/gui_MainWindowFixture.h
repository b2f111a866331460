#pragma once

#include "MemoryKeyring.h"
#include "QStringPrinter.h"
#include "RecordingSink.h"

#include "document/CatalogChooser.h"
#include "support/MessageSink.h"

#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>


class CCollectionDoc;
class CMainFrame;
class CSettings;
class QAbstractItemView;
class QAction;
class QHeaderView;
class QTreeWidget;
class QTreeWidgetItem;

namespace GuiTestSupport {

// One item of a test catalog.
struct FixtureItem
{
    QString artist;
    QString title;
    int year = 2000;
    QString genre;
    bool deleted = false;
};

// Makes a catalog at path keyed with password; false (with a test failure) when it cannot.
bool MakeCatalog(const QString &path, const QString &password, const QList<FixtureItem> &items);

// Answers the file dialogs from a script: each call takes the next answer ("" cancels). The
// password questions are the program's own dialogs when askPasswords is set; else nobody asks.
class CScriptedChooser final : public ICatalogChooser
{
public:
    QStringList answers;
    QStringList initialNames; // what each dialog proposed
    bool askPasswords = false;
    QString ChooseCatalogToOpen(const QString &initialName, const QString &filter) override;
    QString ChooseCatalogToCreate(const QString &initialName, const QString &filter) override;
    PasswordAnswer AskCatalogPassword(const QString &path, int triesLeft, bool wrongBefore, QString *password,
                                      bool *remember) override;
    bool ChooseNewCatalogPassword(const QString &path, QString *password, bool *remember) override;

private:
    QString Next(const QString &initialName);
};

// Clicks a button of the next message box that opens (from inside its modal loop).
void AnswerNextMessageBox(QMessageBox::StandardButton button);

// A temporary folder with a settings file and a catalog; makes the document and the window.
class CMainWindowFixture
{
public:
    explicit CMainWindowFixture(const QList<FixtureItem> &items);
    ~CMainWindowFixture();

    // The document and the frame, not shown yet; destroys any earlier ones first.
    CMainFrame &Create();
    // Shows the frame and waits until it is on screen and its list filled.
    void Show();
    CMainFrame &Start()
    {
        Create();
        Show();
        return Frame();
    }
    void Stop();

    CCollectionDoc &Doc() { return *m_pDoc; }
    CMainFrame &Frame() { return *m_pFrame; }
    CSettings &Settings() { return *m_pSettings; }
    QString CatalogPath() const { return m_dir.filePath(QStringLiteral("fixture.muf")); }
    QString Path(const QString &name) const { return m_dir.filePath(name); }

    CScriptedChooser chooser;
    TestSupport::CRecordingSink sink;
    TestSupport::CMemoryKeyring keyring;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<CSettings> m_pSettings;
    std::unique_ptr<CCollectionDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pFrame;
    std::unique_ptr<CScopedMessageSink> m_pInstalled;
};

// Widget helpers that act like the user.
void ClickTreeNode(QTreeWidget &tree, QTreeWidgetItem *node);
QTreeWidgetItem *FindTreeNode(QTreeWidget &tree, const QString &text);
void ClickRow(QAbstractItemView &view, int row);
// The action at a menu path of the window's menu bar ("&View", "&Columns", "Artist"); null if
// there is none.
QAction *FindMenuAction(QWidget &window, const QStringList &path);
// Presses a key with the focus in the widget, or, given a window, wherever the focus is in it;
// shortcuts included.
void PressKey(QWidget &widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Clicks a section of a horizontal header.
void ClickHeader(QHeaderView &header, int logicalIndex);
// The texts of one column, top to bottom.
QStringList ColumnTexts(const QAbstractItemView &view, int column);

} // namespace GuiTestSupport
