// The output commands: XML export, the detail page, the HTML list and printing through XSL.
#include "CliCommand.h"
#include "ColumnChoice.h"
#include "ListScope.h"

#include "output/DetailDocument.h"
#include "output/HtmlList.h"
#include "output/PrintDocument.h"
#include "output/XslTransformer.h"
#include "settings/Settings.h"
#include "storage/DatabaseEx.h"

#include <QFile>
#include <cstdio>

namespace {

// The callers add no message when this fails; they just return CLI_FAILED.
bool Open(const CliContext &context, const QString &path, std::unique_ptr<CDatabase> &db)
{
    return CDatabaseEx::OpenDatabase(db, path, context.password);
}

int ExportXmlCommand(const CliCommand &self, CliContext &context)
{
    if (context.args.size() < 2)
        return CliUsageError(self);
    ListScope scope = DefaultListScope();
    QString stylesheet, error;
    // Both an option other than --stylesheet and a --stylesheet without its value give false here,
    // which ParseScopeOptions turns into its own false and so into the usage error.
    const bool parsed = ParseScopeOptions(context.args.mid(2), scope, &error, [&](const QString &option, QStringList &args) {
        return option == QLatin1String("--stylesheet") && TakeOptionValue(args, stylesheet);
    });
    if (!parsed)
        return CliUsageError(self);
    // Parsing can succeed and still leave a message: the options were well formed, but a column or
    // the order is unknown. That is bad input rather than wrong usage, and it is reported before
    // the catalog is opened.
    if (!error.isEmpty())
        return CliBadInput(error);
    std::unique_ptr<CDatabase> db;
    if (!Open(context, context.args.at(0), db))
        return CLI_FAILED;
    if (!ExportXml(db.get(), scope.filter, scope.order, scope.recycle, context.args.at(1), stylesheet))
        return CliFail(QStringLiteral("The export to %1 failed.").arg(context.args.at(1)));
    return CLI_OK;
}

int RenderCommand(const CliCommand &self, CliContext &context)
{
    if (context.args.size() < 2)
        return CliUsageError(self);
    bool ok = false;
    const qint32 id = context.args.at(1).toInt(&ok);
    if (!ok)
        return CliUsageError(self);
    ListScope scope = DefaultListScope();
    // Starts with the stylesheet from the settings; --xsl overwrites it.
    QString stylesheet = CSettings().ItemDetailView(), error;
    const bool parsed = ParseScopeOptions(context.args.mid(2), scope, &error, [&](const QString &option, QStringList &args) {
        return option == QLatin1String("--xsl") && TakeOptionValue(args, stylesheet);
    });
    if (!parsed)
        return CliUsageError(self);
    std::unique_ptr<CDatabase> db;
    if (!Open(context, context.args.at(0), db))
        return CLI_FAILED;
    // Nothing to show (no such item, or not in this scope) prints nothing, as the pane shows a blank page.
    const XslResult page = RenderItemPage(db.get(), id, scope.recycle, stylesheet, CXslTransformer::Shared());
    // The page is printed before ok is looked at, so a failure that still delivers some HTML shows
    // it and then reports the error.
    if (!page.html.isEmpty())
        CliPrint(page.html);
    return page.ok ? CLI_OK : CliFail(page.error);
}

int ExportHtmlCommand(const CliCommand &self, CliContext &context)
{
    if (context.args.size() < 2)
        return CliUsageError(self);
    ListScope scope = DefaultListScope();
    bool gridlines = false;
    QVector<ColumnInfo> columns;
    // The option has no value, so the argument list is left alone. The assignment in the condition
    // sets the flag and also yields the true that marks the option as taken.
    const auto gridlinesOption = [&gridlines](const QString &option, QStringList &) {
        return option == QLatin1String("--gridlines") && (gridlines = true);
    };
    // A nonzero status is already the exit code and ends the command. On zero, scope and columns
    // hold what the options asked for.
    if (const int status = ParseListOutputOptions(self, context.args.mid(2), scope, columns, gridlinesOption))
        return status;
    std::unique_ptr<CDatabase> db;
    if (!Open(context, context.args.at(0), db))
        return CLI_FAILED;
    if (!WriteHtmlList(db.get(), columns, gridlines ? 1 : 0, context.args.at(1), scope.order, scope.recycle,
                       scope.filter))
        return CliFail(QStringLiteral("The list could not be written to %1.").arg(context.args.at(1)));
    return CLI_OK;
}

int TransformCommand(const CliCommand &self, CliContext &context)
{
    if (context.args.isEmpty())
        return CliUsageError(self);
    ListScope scope = DefaultListScope();
    QString stylesheet, error;
    QStringList rest;
    // Sorts the words after FILE into options and the output name. For "--xsl a.xsl out.html" the
    // stylesheet becomes a.xsl and rest holds out.html.
    const bool parsed = ParseScopeOptions(context.args.mid(1), scope, &error, [&](const QString &option, QStringList &args) {
        if (option == QLatin1String("--xsl"))
            return TakeOptionValue(args, stylesheet);
        // Refuses unknown dashed words, so that a mistyped option is not taken for the output
        // file.
        if (option.startsWith(QLatin1String("--")))
            return false;
        rest << option;
        return true;
    });
    // --xsl is required here, unlike in render, and exactly one output name must remain: none or
    // two are a usage error.
    if (!parsed || stylesheet.isEmpty() || rest.size() != 1)
        return CliUsageError(self);
    if (!error.isEmpty())
        return CliBadInput(error);
    std::unique_ptr<CDatabase> db;
    if (!Open(context, context.args.at(0), db))
        return CLI_FAILED;
    // The transformation reads a file, so the chosen items are first written as XML; an empty path
    // means that this failed.
    const QString xmlPath = WritePrintDocument(db.get(), scope.filter, scope.order, scope.recycle, stylesheet);
    if (xmlPath.isEmpty())
        return CliFail(QStringLiteral("The print document could not be written."));
    XslLimits limits = XslLimits::Printing();
    limits.page = PageBounds(); // the page goes to a file, not into this program's layout
    const XslResult result = CXslTransformer::Shared().TransformFile(xmlPath, stylesheet, limits);
    if (!result.ok)
        return CliFail(result.error);
    // The output is opened only after the transformation has succeeded, since opening it for
    // writing truncates it. A failing stylesheet thus leaves an existing file as it was.
    QFile out(rest.first());
    const QByteArray bytes = result.html.toUtf8();
    // The count is compared with the encoded bytes, not with the length of the string: "é" is one
    // QChar but two bytes in UTF-8.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return CliFail(QStringLiteral("%1: %2").arg(rest.first(), out.errorString()));
    return CLI_OK;
}

} // namespace

void RegisterOutputCommands(CliCommandTable &table)
{
    // The shared tail of three usage texts. The one for render names just --recycle, because an id
    // already picks the item.
    const QString scope =
        QStringLiteral("[--where field=value]... [--contains field=value]... [--or] [--order TEXT] [--recycle]");
    RegisterCommand(table, QStringLiteral("export-xml"), QStringLiteral("export-xml FILE OUT [--stylesheet HREF] ") + scope,
             &ExportXmlCommand);
    RegisterCommand(table, QStringLiteral("render"), QStringLiteral("render FILE ID [--xsl PATH] [--recycle]"),
             &RenderCommand);
    RegisterCommand(table, QStringLiteral("export-html"),
             QStringLiteral("export-html FILE OUT [--columns field[:width],...] [--gridlines] ") + scope,
             &ExportHtmlCommand);
    RegisterCommand(table, QStringLiteral("transform"), QStringLiteral("transform FILE --xsl PATH OUT ") + scope,
             &TransformCommand);
}
