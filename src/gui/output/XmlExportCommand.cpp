/*
 * Passes the document's database, filter, order and recycle bin state to the XML writer through a
 * callback, which reads them when it runs with the path and progress it is given.
 */
#include "XmlExportCommand.h"

#include "ListFileExport.h"
#include "document/CollectionDoc.h"
#include "output/XmlExport.h"

void RunXmlExport(CCollectionDoc &doc, QWidget *parent)
{
    ExportListToChosenFile(parent, QStringLiteral("xml"), QStringLiteral("Extended Markup Language Files (*.xml)|*.xml||"),
                           QStringLiteral("Export as XML"), [&doc](const QString &path, const ExportProgress &progress) {
                               return ExportXml(doc.GetDatabase(), doc.GetOutputFilter(), doc.GetOrderBy(),
                                                doc.IsRecycleBin(), path, QString(), progress);
                           });
}
