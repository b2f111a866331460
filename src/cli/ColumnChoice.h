#pragma once

#include "ListScope.h"
#include "document/ColumnTable.h"

#include <QString>
#include <QVector>

struct CliCommand;

// The columns of a list output from --columns field[:width],... ; the column table gives
// titles and default widths. A null text gives the columns the item list shows, in its order.
// False, with the message in error, for an unknown field or a bad width.
bool ChooseColumns(const QString &columnsText, QVector<ColumnInfo> &columns, QString *error);

// The options of a list output command: the list's scope, --columns and the command's own ones
// (ownOption, as for ParseScopeOptions). CLI_OK, or the exit status of the error it reported.
int ParseListOutputOptions(const CliCommand &self, const QStringList &args, ListScope &scope,
                           QVector<ColumnInfo> &columns,
                           const std::function<bool(const QString &, QStringList &)> &ownOption = {});
