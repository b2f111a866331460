#include "app/FileDialogCatalogChooser.h"
#include "assist/TipDlg.h"
#include "document/CollectionDoc.h"
#include "editor/ItemEditorCommands.h"
#include "frame/MainFrame.h"
#include "password/SecretServiceKeyring.h"
#include "settings/Settings.h"
#include "support/MessageBoxSink.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calyx Music"));
    QApplication::setOrganizationName(QStringLiteral("Norvane Data"));
    // No application display name: Qt would append it to every window's caption.

    CMessageBoxSink sink;
    const CScopedMessageSink installed(&sink);
    CSettings settings;
    Http::SetApplicationProxy(settings.Proxy());
    CFileDialogCatalogChooser chooser;
    // A catalog named on the command line (a double-clicked .muf file) opens instead of the last one.
    QString named;
    for (const QString &argument : QCoreApplication::arguments().mid(1)) {
        if (!argument.startsWith(QLatin1Char('-'))) {
            named = QFileInfo(argument).absoluteFilePath();
            break;
        }
    }
    CSecretServiceKeyring keyring;
    CCollectionDoc doc(settings, chooser, named, &keyring);
    CMainFrame frame(doc);
    ConnectItemEditor(frame, doc);
    frame.ShowWithPlacement();
    CTipDlg::OfferAtStartup(settings);
    return app.exec();
}
