/*
 * Opens the manual at the fitting page when F1 is pressed in a dialog. A filter on the application
 * sees the key press, goes from the widget to its window and, if that is a dialog, looks its class
 * up in a table through Qt's meta objects. The page then goes to the help window with the dialog
 * as its parent. The application object has to exist before the filter is installed.
 */
#include "DialogHelp.h"

#include "AboutDlg.h"
#include "HelpWindow.h"
#include "PreferencesDlg.h"
#include "TipDlg.h"
#include "cdlookup/CdDriveDlg.h"
#include "cdlookup/FreedbMatchDlg.h"
#include "cdlookup/FreedbServerDlg.h"
#include "collection/CollectionImportDlg.h"
#include "csv/CsvImportDlg.h"
#include "editor/ChangeSelectedDlg.h"
#include "editor/ListManagerDlg.h"
#include "editor/ListValueDlg.h"
#include "editor/MusicItemDlg.h"
#include "editor/TrackDlg.h"
#include "musicbrainz/FindReleaseDlg.h"
#include "musicbrainz/MbReleaseDlg.h"
#include "musicfolder/FolderImportDlg.h"
#include "output/ListOutputDlg.h"
#include "output/XslPrintDlg.h"
#include "password/CatalogPasswordDlg.h"
#include "password/ChangePasswordDlg.h"
#include "views/FilterDlg.h"
#include "views/SearchDlg.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// Searched from the top, and the first match wins, so a dialog class derived from another listed
// one has to stand above it.
const struct
{
    const QMetaObject *dialog;
    const char *page;
} kPages[] = {
    {&CMusicItemDlg::staticMetaObject, "posts.htm"},
    {&CChangeSelectedDlg::staticMetaObject, "manyposts.htm"},
    {&CTrackDlg::staticMetaObject, "tracks.htm"},
    {&CListValueDlg::staticMetaObject, "lists.htm"},
    {&CListManagerDlg::staticMetaObject, "lists.htm"},
    {&CSearchDlg::staticMetaObject, "search.htm"},
    {&CFilterDlg::staticMetaObject, "manyposts.htm"},
    {&CPreferencesDlg::staticMetaObject, "settings.htm#preferences"},
    {&CTipDlg::staticMetaObject, "settings.htm"},
    {&CAboutDlg::staticMetaObject, "settings.htm"},
    {&CListOutputDlg::staticMetaObject, "output.htm#list"},
    {&CXslPrintDlg::staticMetaObject, "output.htm#template"},
    {&CCsvImportDlg::staticMetaObject, "output.htm#csvimport"},
    {&CFolderImportDlg::staticMetaObject, "output.htm#folderimport"},
    {&CCollectionImportDlg::staticMetaObject, "output.htm#collections"},
    {&CFreedbMatchDlg::staticMetaObject, "cdlookup.htm"},
    {&CFreedbServerDlg::staticMetaObject, "cdlookup.htm#server"},
    {&CCdDriveDlg::staticMetaObject, "cdlookup.htm#drive"},
    {&CFindReleaseDlg::staticMetaObject, "cdlookup.htm#musicbrainz"},
    {&CMbReleaseDlg::staticMetaObject, "cdlookup.htm#musicbrainz"},
    {&CCatalogPasswordDlg::staticMetaObject, "catalogs.htm"},
    {&CChangePasswordDlg::staticMetaObject, "catalogs.htm"},
};

class CDialogHelpFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Key presses also reach objects that are not widgets, such as native windows; the test
        // makes the cast to QWidget below valid.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // F1 with a modifier, such as Shift+F1, passes through untouched.
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        // window() climbs from a field or button to its top-level window. In a main window the
        // cast gives null and F1 goes on as usual.
        auto *dialog = qobject_cast<QDialog *>(static_cast<QWidget *>(watched)->window());
        if (!dialog)
            return false;
        // Shown over the dialog, so that a modal dialog leaves the manual usable.
        CHelpWindow::ShowPage(QString::fromLatin1(DialogHelpPage(*dialog)), dialog);
        // The key ends here, so neither the widget nor its parents handle it again.
        return true;
    }
};

} // namespace

const char *DialogHelpPage(const QDialog &dialog)
{
    for (const auto &entry : kPages) {
        // inherits() holds for the class itself and for classes derived from it, so a subclass
        // without a row gets its base's page.
        if (dialog.metaObject()->inherits(entry.dialog))
            return entry.page;
    }
    return "index.htm";
}

void InstallDialogHelp()
{
    static CDialogHelpFilter *s_filter = nullptr;
    // A repeated call adds no second filter. The application owns the one made here.
    if (!s_filter) {
        s_filter = new CDialogHelpFilter(qApp);
        qApp->installEventFilter(s_filter);
    }
}
