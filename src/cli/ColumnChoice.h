#pragma once

#include "document/ColumnTable.h"

#include <QString>
#include <QVector>

// The columns of a list output from --columns field[:width],... ; the column table gives
// titles and default widths. A null text gives the columns the item list shows, in its order.
// False, with the message in error, for an unknown field or a bad width.
bool ChooseColumns(const QString &columnsText, QVector<ColumnInfo> &columns, QString *error);
