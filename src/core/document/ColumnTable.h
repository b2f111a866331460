#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

class CSettings;

// How a column sorts and aligns.
enum ColumnValueType : qint32 { COLUMN_TEXT = 0, COLUMN_NUMBER = 1, COLUMN_DATE = 2, COLUMN_YESNO = 3 };

// One list column: the title doubles as the name its settings are stored under; the 64-bit mask
// (two halves) identifies the column everywhere.
struct ColumnEntry
{
    QString title;
    QString field; // result column of the item query
    quint32 width = 100;
    // A width of its own, read from the settings or chosen since; one without is sized to the
    // list's contents on screen and not written.
    bool widthStored = false;
    quint32 order = 0;
    quint32 commandId = 0;
    quint32 maskLow = 0;
    quint32 maskHigh = 0;
    qint32 shown = 0;
    qint32 type = COLUMN_TEXT;

    quint64 Mask() const { return (quint64(maskHigh) << 32) | maskLow; }
};

// What a list header item or a combo entry carries about its column.
struct ColumnInfo
{
    quint32 maskLow = 0;
    quint32 maskHigh = 0;
    QString title;
    QString field;
    quint32 width = 0;
    qint32 shown = 0;
    quint32 order = 0;
    qint32 type = 0;

    static ColumnInfo FromEntry(const ColumnEntry &entry);
    quint64 Mask() const { return (quint64(maskHigh) << 32) | maskLow; }
};

// The list columns: the 38 built-in ones with their stored width, order and visibility.
class ColumnTable
{
public:
    // Empties the table, then adds the built-in columns with their stored values.
    void LoadColumns(const CSettings &settings);
    // Writes order and shown of every column and the widths of their own; nothing for an empty table.
    void SaveColumns(CSettings &settings) const;
    void AddColumn(const CSettings &settings, const QString &title, const QString &field, quint32 maskLow,
                   quint32 maskHigh, qint32 shownDefault, quint32 commandId, qint32 type);

    int Count() const { return int(m_entries.size()); }
    const ColumnEntry &At(int index) const { return m_entries.at(index); }
    ColumnEntry &At(int index) { return m_entries[index]; }
    // The index of the column with this mask, or -1.
    int IndexOfMask(quint64 mask) const;
    int IndexOfField(const QString &field) const;
    const QVector<ColumnEntry> &Entries() const { return m_entries; }

    // The result columns of the shown columns, in table order.
    QVector<QString> ShownFields() const;
    // The shown columns in display order, as table indexes. A shown column's order value is the
    // column (by its rank among the shown ones) displayed at its own rank's position, as a list's
    // column order array; values that are not a permutation give table order.
    QVector<int> DisplayOrder() const;
    // Shows or hides the column at index. The other shown columns keep their display order; a
    // column shown again is displayed after the nearest shown column before it in the table.
    void ToggleShown(int index);

    // The built-in title of the column of this result column; empty when no column shows it.
    static QString BuiltInTitle(const QString &field);

private:
    QVector<ColumnEntry> m_entries;
};
