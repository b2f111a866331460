/*
 * Undoes and redoes a command by keeping whole rows from before and after it and writing one set
 * in place of the other. A recorder reads the chosen groups of rows first, the command then runs,
 * and Finish reads them again and keeps the groups that differ. The step made from these compares
 * the database with the side it expects before it writes the other side, in one transaction.
 * Reading and deleting build their condition in the same way, so a delete covers the rows that a
 * read of the same group returns.
 */
#include "undo/RowsStep.h"

#include "storage/Database.h"
#include "storage/Lookups.h"

#include <QStringList>
#include <algorithm>

namespace {

struct Rows
{
    QStringList columns;
    QVector<QVector<QVariant>> values; // in row order

    // Row order and values count, column names do not; two groups without rows are equal.
    bool operator==(const Rows &other) const { return values == other.values; }
    bool operator!=(const Rows &other) const { return !(*this == other); }
};

// The value stays a bound parameter, while names have to be part of the SQL text. The column
// music_id gives " WHERE music_id = ?".
QString WhereText(const RowGroup &group)
{
    return group.column.isEmpty() ? QString() : QStringLiteral(" WHERE %1 = ?").arg(group.column);
}

bool ReadRows(CDatabase &db, const RowGroup &group, Rows &rows)
{
    // The fixed order lets two reads of unchanged rows compare equal, as the values are compared
    // position by position.
    CStatement stmt = db.Prepare(QStringLiteral("SELECT * FROM %1%2 ORDER BY rowid").arg(group.table, WhereText(group)));
    if (!stmt.IsValid())
        return false;
    if (!group.column.isEmpty())
        stmt.BindInt(1, group.value);
    rows.columns.clear();
    for (int i = 0; i < stmt.ColumnCount(); ++i)
        rows.columns << stmt.ColumnName(i);
    rows.values.clear();
    while (stmt.Next()) {
        QVector<QVariant> row;
        row.reserve(rows.columns.size());
        for (int i = 0; i < stmt.ColumnCount(); ++i)
            row << stmt.ColumnValue(i);
        rows.values << row;
    }
    // The loop also ends when a step fails, so this tells a full read from one cut short.
    return !stmt.Failed();
}

bool WriteRows(CDatabase &db, const RowGroup &group, const Rows &rows)
{
    // Clearing the group first removes rows the command added and lets the stored rows go in again
    // under their old keys.
    CStatement remove = db.Prepare(QStringLiteral("DELETE FROM %1%2").arg(group.table, WhereText(group)));
    if (!group.column.isEmpty())
        remove.BindInt(1, group.value);
    if (!remove.IsValid() || !remove.Execute())
        return false;
    if (rows.values.isEmpty())
        return true;
    // One mark for each column: three columns give "?, ?, ?".
    const QString marks = QStringList(rows.columns.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    CStatement insert = db.Prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(group.table, rows.columns.join(QStringLiteral(", ")), marks));
    if (!insert.IsValid())
        return false;
    for (const QVector<QVariant> &row : rows.values) {
        // Parameters count from 1, the row's values from 0. Each column is bound anew, so nothing
        // carries over from the row before.
        for (int i = 0; i < row.size(); ++i)
            insert.BindValue(i + 1, row.at(i));
        if (!insert.Execute())
            return false;
    }
    return true;
}

// What the user knows the rows by: a post's title, else the table.
QString Describe(const RowGroup &group, const Rows &rows)
{
    // The index is -1 when the table has no such column, hence the test before at() is called.
    const int title = int(rows.columns.indexOf(QStringLiteral("title")));
    if (group.table == QLatin1String("music") && title >= 0 && !rows.values.isEmpty())
        return QStringLiteral("the post \"%1\"").arg(rows.values.constFirst().at(title).toString());
    if (group.table == QLatin1String("music") || group.table == QLatin1String("tracks"))
        return QStringLiteral("a post's tracks");
    return QStringLiteral("the list %1").arg(group.table);
}

struct Entry
{
    RowGroup group;
    Rows before;
    Rows after;
};

class CRowsStep final : public IUndoStep
{
public:
    CRowsStep(QString name, QVector<Entry> entries)
        : m_strName(std::move(name)), m_entries(std::move(entries))
    {
    }

    QString Name() const override { return m_strName; }
    // Undo expects the rows the command left and writes those it found; Redo swaps the two
    // members.
    bool Undo(CDatabase &db, QString *why) override { return Put(db, &Entry::after, &Entry::before, why); }
    bool Redo(CDatabase &db, QString *why) override { return Put(db, &Entry::before, &Entry::after, why); }

private:
    // Checks that every group is still as the command left it (expected), then writes the other side.
    bool Put(CDatabase &db, Rows Entry::*expected, Rows Entry::*wanted, QString *why)
    {
        // Each failure below returns before Commit, and the promise to change nothing on failure
        // rests on that.
        CTransaction transaction(db);
        if (!transaction.IsActive()) {
            *why = db.ErrorText();
            return false;
        }
        // All groups are checked before the first write, so a mismatch in the third is found while
        // the first two are still untouched.
        for (const Entry &entry : m_entries) {
            Rows now;
            if (!ReadRows(db, entry.group, now)) {
                *why = db.ErrorText();
                return false;
            }
            // Writing over rows that differ would lose someone else's change. The message then
            // gets a capital, as Describe starts in lower case.
            if (now != entry.*expected) {
                *why = QStringLiteral("%1 was changed since, by another program or window; nothing was changed.")
                           .arg(Describe(entry.group, entry.*expected));
                *why = why->left(1).toUpper() + why->mid(1);
                return false;
            }
        }
        for (const Entry &entry : m_entries) {
            if (!WriteRows(db, entry.group, entry.*wanted)) {
                *why = db.ErrorText();
                return false;
            }
        }
        if (!transaction.Commit()) {
            *why = db.ErrorText();
            return false;
        }
        return true;
    }

    QString m_strName;
    QVector<Entry> m_entries;
};

qint64 HighestPostId(CDatabase &db)
{
    // On an empty table max() still returns one row, holding NULL; that becomes 0, so posts
    // numbered from 1 count as new later.
    CStatement stmt = db.Prepare(QStringLiteral("SELECT max(music_id) FROM music"));
    return stmt.IsValid() && stmt.Next() && !stmt.ColumnIsNull(0) ? stmt.ColumnInt(0) : 0;
}

} // namespace

// The ids 4 and 7 with tracks give four groups in this order: music 4, tracks 4, music 7, tracks
// 7.
QVector<RowGroup> PostGroups(const QVector<qint32> &ids, bool withTracks)
{
    QVector<RowGroup> groups;
    for (const qint32 id : ids) {
        groups.append({QStringLiteral("music"), QStringLiteral("music_id"), id});
        if (withTracks)
            groups.append({QStringLiteral("tracks"), QStringLiteral("music_id"), id});
    }
    return groups;
}

RowGroup WholeTable(const LookupTable &table)
{
    // With an empty column there is no condition, and the 0 is never bound.
    return {table.Table(), QString(), 0};
}

QString PostsCommandName(const QString &verb, int count)
{
    return count == 1 ? verb + QStringLiteral(" Post") : QStringLiteral("%1 %2 Posts").arg(verb).arg(count);
}

struct CRowsRecorder::Data
{
    CDatabase *db = nullptr;
    QVector<Entry> entries;
    bool watchNewPosts = false;
    qint64 highestPostId = 0;
    // False without a database or after a failed first read; Watch and Finish then refuse, since a
    // step with incomplete old rows could not restore them.
    bool valid = false;
};

CRowsRecorder::CRowsRecorder(CDatabase *db, QVector<RowGroup> groups, bool watchNewPosts)
    : m_pData(std::make_unique<Data>())
{
    m_pData->db = db;
    m_pData->watchNewPosts = watchNewPosts;
    if (!db)
        return;
    m_pData->valid = true;
    for (const RowGroup &group : groups) {
        Entry entry{group, {}, {}};
        // After one failed read the rest are skipped, though their entries are still added.
        m_pData->valid = m_pData->valid && ReadRows(*db, group, entry.before);
        m_pData->entries << entry;
    }
    if (watchNewPosts)
        m_pData->highestPostId = HighestPostId(*db);
}

CRowsRecorder::~CRowsRecorder() = default;

bool CRowsRecorder::Watch(const QVector<RowGroup> &groups)
{
    if (!m_pData->db || !m_pData->valid)
        return false;
    for (const RowGroup &group : groups) {
        // A known group must not be read again: if the command had already changed it, the changed
        // rows would pass for the old ones.
        const bool known = std::any_of(m_pData->entries.cbegin(), m_pData->entries.cend(), [&](const Entry &entry) {
            return entry.group.table == group.table && entry.group.column == group.column
                && entry.group.value == group.value;
        });
        if (known)
            continue;
        Entry entry{group, {}, {}};
        if (!ReadRows(*m_pData->db, group, entry.before))
            return false;
        m_pData->entries << entry;
    }
    return true;
}

std::unique_ptr<IUndoStep> CRowsRecorder::Finish(const std::function<QString(int changed)> &naming)
{
    CDatabase *db = m_pData->db;
    if (!db || !m_pData->valid)
        return nullptr;
    QVector<Entry> entries = m_pData->entries;
    if (m_pData->watchNewPosts) {
        // Posts above the highest id seen at the start are taken as added. With 40 as the highest,
        // 41 and 42 are found and give four groups.
        CStatement added = db->Prepare(QStringLiteral("SELECT music_id FROM music WHERE music_id > ?"));
        added.BindInt(1, m_pData->highestPostId);
        QVector<qint32> ids;
        while (added.Next())
            ids << qint32(added.ColumnInt(0));
        if (added.Failed())
            return nullptr;
        for (const RowGroup &group : PostGroups(ids, true)) {
            Entry entry{group, {}, {}};
            // This read serves only to get the column names; the rows are dropped right after, so
            // that undoing deletes the post and its tracks.
            if (!ReadRows(*db, group, entry.before))
                return nullptr;
            entry.before.values.clear(); // it was not there
            entries << entry;
        }
    }
    QVector<Entry> changed;
    int posts = 0;
    for (Entry &entry : entries) {
        if (!ReadRows(*db, entry.group, entry.after))
            return nullptr;
        if (entry.after == entry.before)
            continue;
        if (entry.before.columns.isEmpty())
            entry.before.columns = entry.after.columns;
        // A post whose row and tracks both changed makes two groups but counts once. If no music
        // row changed, the groups are counted instead: two changed track groups give 2.
        if (entry.group.table == QLatin1String("music"))
            ++posts;
        changed << entry;
    }
    if (changed.isEmpty())
        return nullptr;
    return std::make_unique<CRowsStep>(naming(posts > 0 ? posts : int(changed.size())), changed);
}
