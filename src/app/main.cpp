#include "app/FileDialogCatalogChooser.h"
#include "document/CollectionDoc.h"
#include "editor/ItemEditorCommands.h"
#include "frame/MainFrame.h"
#include "settings/ProgramInfo.h"
#include "settings/Settings.h"
#include "support/MessageBoxSink.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calyx Music"));
    QApplication::setOrganizationName(QStringLiteral("Norvane Data"));
    QApplication::setApplicationDisplayName(theProgramInfo.m_strProductName);

    CMessageBoxSink sink;
    const CScopedMessageSink installed(&sink);
    CSettings settings;
    CFileDialogCatalogChooser chooser;
    // A file name on the command line does not change the catalog: the document picks it.
    CCollectionDoc doc(settings, chooser);
    CMainFrame frame(doc);
    ConnectItemEditor(frame, doc);
    frame.ShowWithPlacement();
    return app.exec();
}
