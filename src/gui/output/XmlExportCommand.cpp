#include "XmlExportCommand.h"

#include "ProgressFeedback.h"
#include "document/CollectionDoc.h"
#include "output/XmlExport.h"
#include "support/FileOpenDialog.h"

#include <QDir>
#include <QMessageBox>

void RunXmlExport(CCollectionDoc &doc, QWidget *parent)
{
    CFileOpenDialog dialog(false, QStringLiteral("xml"), QStringLiteral("*.xml"),
                           CFileOpenDialog::OverwritePrompt | CFileOpenDialog::PathMustExist,
                           QStringLiteral("Extended Markup Language Files (*.xml)|*.xml||"), parent);
    if (!dialog.DoModal())
        return;
    const QString path = dialog.GetPathName();
    bool exported = false;
    bool cancelled = false;
    {
        CProgressFeedback progress(QStringLiteral("Exporting the posts..."), parent);
        exported = ExportXml(doc.GetDatabase(), doc.GetFilter(), doc.GetOrderBy(), doc.IsRecycleBin(), path,
                             QString(), progress.Callback());
        cancelled = progress.WasCancelled();
    }
    if (!exported && !cancelled)
        QMessageBox::warning(parent, QStringLiteral("Export as XML"),
                             QStringLiteral("The posts could not be exported to \"%1\".")
                                 .arg(QDir::toNativeSeparators(path)));
}
