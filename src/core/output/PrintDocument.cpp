/*
 * Exports the listed items to one fixed file in the cache folder and, for rendering, applies the
 * template to that file. Both functions take the path from PrintXmlPath, so they agree on it, and
 * each export targets the same file.
 */
#include "PrintDocument.h"

#include "settings/ProgramInfo.h"

#include <QDir>

namespace {

QString PrintXmlPath()
{
    return CProgramInfo::GetCacheDir() + QStringLiteral("print.xml");
}

} // namespace

QString WritePrintDocument(CDatabase *db, const ItemFilter &filter, const QString &order, bool recycle,
                           const QString &templatePath, const ExportProgress &progress)
{
    // The cache folder may not exist yet, and the export needs it to create its file.
    QDir().mkpath(CProgramInfo::GetCacheDir());
    const QString path = PrintXmlPath();
    return ExportXml(db, filter, order, recycle, path, StylesheetHref(templatePath), progress) ? path : QString();
}

XslResult RenderPrintDocument(CDatabase *db, const ItemFilter &filter, const QString &order, bool recycle,
                              const QString &templatePath, const ExportProgress &progress)
{
    WritePrintDocument(db, filter, order, recycle, templatePath, progress);
    return CXslTransformer::Shared().TransformFile(PrintXmlPath(), templatePath, XslLimits::Printing());
}
