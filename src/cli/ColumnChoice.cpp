/*
 * Turns the --columns text of a list output command into column records, and reads the options
 * around it. ParseListOutputOptions lets ParseScopeOptions walk the arguments, picks up the column
 * text on the way, and calls ChooseColumns once the scope has proved valid. Both functions append
 * to the caller's column list, so it should start out empty.
 */
#include "ColumnChoice.h"

#include "CliCommand.h"
#include "settings/Settings.h"

#include <algorithm>

bool ChooseColumns(const QString &columnsText, QVector<ColumnInfo> &columns, QString *error)
{
    ColumnTable table;
    table.LoadColumns(CSettings());
    if (columnsText.isNull()) {
        QVector<ColumnEntry> shown;
        for (const ColumnEntry &entry : table.Entries()) {
            if (entry.shown)
                shown << entry;
        }
        // Entries with equal order values keep their place in the table, so the output order is
        // the same on every run.
        std::stable_sort(shown.begin(), shown.end(),
                         [](const ColumnEntry &a, const ColumnEntry &b) { return a.order < b.order; });
        for (const ColumnEntry &entry : std::as_const(shown))
            columns << ColumnInfo::FromEntry(entry);
        return true;
    }
    for (const QString &part : columnsText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString field = part.section(QLatin1Char(':'), 0, 0);
        const int index = table.IndexOfField(field);
        if (index < 0) {
            *error = QStringLiteral("unknown column: %1").arg(field);
            return false;
        }
        ColumnInfo column = ColumnInfo::FromEntry(table.At(index));
        if (part.contains(QLatin1Char(':'))) {
            bool ok = false;
            // Takes everything after the first colon: "title:120" gives 120, while "title:" and
            // "title:1:2" fail as bad widths.
            const int width = part.section(QLatin1Char(':'), 1).toInt(&ok);
            if (!ok) {
                *error = QStringLiteral("bad width: %1").arg(part);
                return false;
            }
            column.width = quint32(width); // the dialog takes any signed width as well
        }
        columns << column;
    }
    return true;
}

int ParseListOutputOptions(const CliCommand &self, const QStringList &args, ListScope &scope,
                           QVector<ColumnInfo> &columns,
                           const std::function<bool(const QString &, QStringList &)> &ownOption)
{
    QString columnSpec, error;
    const bool parsed = ParseScopeOptions(args, scope, &error, [&](const QString &option, QStringList &rest) {
        if (option == QLatin1String("--columns"))
            return TakeOptionValue(rest, columnSpec);
        // ownOption may be empty, its default, and calling an empty std::function would throw.
        return ownOption && ownOption(option, rest);
    });
    if (!parsed)
        return CliUsageError(self);
    // A scope error is reported first; the columns are looked at only when there is none.
    if (error.isEmpty())
        ChooseColumns(columnSpec, columns, &error);
    return error.isEmpty() ? int(CLI_OK) : CliBadInput(error);
}
