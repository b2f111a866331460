/*
 * Turns a fixed table of built-in columns and the user's stored settings into the entry list that
 * the rest of the class works on. Loading fills the list in table order, and the indexes taken and
 * returned here are positions in that list, not on screen. The order values say where shown
 * columns are displayed, but they count only shown columns, so DisplayOrder has to decode them and
 * ToggleShown has to rewrite them whenever the shown set changes. Settings are read and written by
 * column title, so a save after a load finds the same entries again.
 */
#include "document/ColumnTable.h"

#include "settings/Settings.h"

#include <algorithm>

namespace {

struct BuiltInColumn
{
    const char *title;
    const char *field;
    quint32 maskLow;
    quint32 maskHigh;
    qint32 shown;
    quint32 commandId;
    qint32 type;
};

// The row position becomes the table index and the order value offered as a default, so moving a
// row changes both. The title is also the settings key: renaming one detaches the column from its
// stored values. Each row has a single mask bit of its own; from Engineer on it lies in the high
// half, so Engineer's full mask is 0x100000000.
const BuiltInColumn kBuiltIn[] = {
    {"Artist", "artist_name", 0x4, 0, 1, 33000, COLUMN_TEXT},
    {"Title", "title", 0x8, 0, 1, 33001, COLUMN_TEXT},
    {"Number", "number", 0x2, 0, 0, 33002, COLUMN_NUMBER},
    {"Media Type", "type_name", 0x10, 0, 0, 33003, COLUMN_TEXT},
    {"Record Year", "year", 0x20, 0, 1, 33004, COLUMN_NUMBER},
    {"Length", "length", 0x10000, 0, 0, 33005, COLUMN_TEXT},
    {"Genre", "cat_name", 0x40, 0, 0, 33006, COLUMN_TEXT},
    {"Sub Category", "subcat_name", 0x80, 0, 0, 33007, COLUMN_TEXT},
    {"Current Value", "value", 0x100, 0, 0, 33008, COLUMN_NUMBER},
    {"On Loan To", "person_name", 0x200, 0, 0, 33009, COLUMN_TEXT},
    {"Purchased From", "purchasedfrom_name", 0x400, 0, 0, 33010, COLUMN_TEXT},
    {"Purchase Date", "purchasedate", 0x800, 0, 0, 33011, COLUMN_DATE},
    {"Front Image", "frontimage", 0x1000, 0, 0, 33012, COLUMN_TEXT},
    {"Back Image", "backimage", 0x2000, 0, 0, 33013, COLUMN_TEXT},
    {"Notes", "notes", 0x8000, 0, 0, 33014, COLUMN_TEXT},
    {"Loan Date", "loandate", 0x20000, 0, 0, 33015, COLUMN_DATE},
    {"Return Date", "returndate", 0x40000, 0, 0, 33016, COLUMN_DATE},
    {"Location", "location_name", 0x80000, 0, 0, 33017, COLUMN_TEXT},
    {"Grade", "grade", 0x100000, 0, 0, 33018, COLUMN_NUMBER},
    {"In Collection", "incollection", 0x200000, 0, 0, 33019, COLUMN_YESNO},
    {"Condition", "condition_name", 0x400000, 0, 0, 33020, COLUMN_TEXT},
    {"Purchase Price", "purchaseprice", 0x800000, 0, 0, 33021, COLUMN_NUMBER},
    {"Language", "language_name", 0x1000000, 0, 0, 33022, COLUMN_TEXT},
    {"Country", "country_name", 0x2000000, 0, 0, 33023, COLUMN_TEXT},
    {"Url", "url", 0x4000000, 0, 0, 33024, COLUMN_TEXT},
    {"Label", "label_name", 0x8000000, 0, 0, 33025, COLUMN_TEXT},
    {"Label Number", "labelnumber", 0x10000000, 0, 0, 33026, COLUMN_TEXT},
    {"Studio", "studio_name", 0x20000000, 0, 0, 33027, COLUMN_TEXT},
    {"Producer", "producer_name", 0x40000000, 0, 0, 33028, COLUMN_TEXT},
    {"Ad", "ad", 0x80000000, 0, 0, 33029, COLUMN_NUMBER},
    {"Engineer", "engineer_name", 0, 0x1, 0, 33030, COLUMN_TEXT},
    {"Record Date", "recordingdate", 0, 0x2, 0, 33031, COLUMN_DATE},
    {"Tourname", "tourname", 0, 0x4, 0, 33032, COLUMN_TEXT},
    {"Conductor", "conductor_name", 0, 0x8, 0, 33033, COLUMN_TEXT},
    {"Orchestra", "orchestra_name", 0, 0x10, 0, 33034, COLUMN_TEXT},
    {"FreeDB ID", "freedbid", 0, 0x20, 0, 33035, COLUMN_TEXT},
    {"Barcode", "barcode", 0, 0x40, 0, 33036, COLUMN_TEXT},
    {"MusicBrainz ID", "mbid", 0, 0x80, 0, 33037, COLUMN_TEXT},
};

} // namespace

// Takes a snapshot: later changes to the entry do not reach it. The command id and the widthStored
// flag are not carried over.
ColumnInfo ColumnInfo::FromEntry(const ColumnEntry &entry)
{
    ColumnInfo info;
    info.maskLow = entry.maskLow;
    info.maskHigh = entry.maskHigh;
    info.title = entry.title;
    info.field = entry.field;
    info.width = entry.width;
    info.shown = entry.shown;
    info.order = entry.order;
    info.type = entry.type;
    return info;
}

void ColumnTable::LoadColumns(const CSettings &settings)
{
    // Clearing first lets a second load replace the columns, and restarts the default order values
    // at 0, since AddColumn takes them from the list's size.
    m_entries.clear();
    for (const BuiltInColumn &column : kBuiltIn)
        AddColumn(settings, QLatin1String(column.title), QLatin1String(column.field), column.maskLow, column.maskHigh,
                  column.shown, column.commandId, column.type);
}

void ColumnTable::SaveColumns(CSettings &settings) const
{
    for (const ColumnEntry &entry : m_entries) {
        settings.SetColumnOrder(entry.title, int(entry.order));
        settings.SetColumnShow(entry.title, entry.shown);
        // Storing the width of a column without one of its own would make the next load find it
        // and set widthStored, ending the sizing to contents.
        if (entry.widthStored)
            settings.SetColumnWidth(entry.title, int(entry.width));
    }
}

void ColumnTable::AddColumn(const CSettings &settings, const QString &title, const QString &field, quint32 maskLow,
                            quint32 maskHigh, qint32 shownDefault, quint32 commandId, qint32 type)
{
    ColumnEntry entry;
    // The size before the append is this column's own index, so the entry must be appended last.
    entry.order = quint32(settings.ColumnOrder(title, int(m_entries.size())));
    entry.title = title;
    entry.field = field;
    entry.width = quint32(settings.ColumnWidth(title));
    // Asked separately because ColumnWidth gives a plain number, which does not tell whether a
    // width was stored.
    entry.widthStored = settings.StoredColumnWidth(title).has_value();
    entry.maskLow = maskLow;
    entry.maskHigh = maskHigh;
    entry.shown = settings.ColumnShow(title, shownDefault);
    entry.commandId = commandId;
    entry.type = type;
    m_entries.append(entry);
}

int ColumnTable::IndexOfMask(quint64 mask) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).Mask() == mask)
            return i;
    }
    return -1;
}

int ColumnTable::IndexOfField(const QString &field) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).field == field)
            return i;
    }
    return -1;
}

QVector<QString> ColumnTable::ShownFields() const
{
    QVector<QString> fields;
    for (const ColumnEntry &entry : m_entries) {
        if (entry.shown)
            fields.append(entry.field);
    }
    return fields;
}

QVector<int> ColumnTable::DisplayOrder() const
{
    QVector<int> shown;
    QVector<int> order;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).shown) {
            shown.append(i);
            order.append(int(m_entries.at(i).order));
        }
    }
    // Only a permutation of 0 to n-1 can be decoded. Shown columns 0, 1 and 4 with order values 0,
    // 1 and 4 fail at the third value, giving table order. The check also keeps the lookups below
    // within range.
    QVector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < sorted.size(); ++i) {
        if (sorted.at(i) != i)
            return shown;
    }
    QVector<int> display;
    // With columns 0, 1 and 4 shown and order values 2, 0 and 1, the display becomes 4, 0, 1.
    for (const int column : std::as_const(order))
        display.append(shown.at(column));
    return display;
}

void ColumnTable::ToggleShown(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    // Must be read before the shown flag changes, because the order values still describe the old
    // set of shown columns.
    QVector<int> display = DisplayOrder();
    ColumnEntry &toggled = m_entries[index];
    if (toggled.shown) {
        display.removeOne(index);
    } else {
        // Stays 0 when no earlier table column is shown, which puts the column first.
        int position = 0;
        for (int before = index - 1; before >= 0; --before) {
            const int at = int(display.indexOf(before));
            if (at >= 0) {
                position = at + 1;
                break;
            }
        }
        display.insert(position, index);
    }
    toggled.shown = toggled.shown ? 0 : 1;

    QVector<int> shown;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).shown)
            shown.append(i);
    }
    // Both lists hold the same columns, so every lookup succeeds and the new values form a
    // permutation. Showing column 2 when the display is 4, 0, 1 gives 4, 0, 1, 2; columns 0, 1, 2
    // and 4 then get order values 3, 0, 1 and 2. Hidden columns keep their old values, which
    // DisplayOrder ignores.
    for (int rank = 0; rank < shown.size(); ++rank)
        m_entries[shown.at(rank)].order = quint32(shown.indexOf(display.at(rank)));
}

QString ColumnTable::BuiltInTitle(const QString &field)
{
    // Searches the fixed table, so it works without any loaded columns.
    for (const BuiltInColumn &column : kBuiltIn) {
        if (field == QLatin1String(column.field))
            return QLatin1String(column.title);
    }
    return QString();
}
