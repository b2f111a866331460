#pragma once

#include "undo/UndoStep.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class CDatabase;
struct LookupTable;

// Rows of one table that a command may change, kept whole: those whose column has the value
// (a post's row, a post's tracks), or every row of a table (a lookup list).
struct RowGroup
{
    QString table;  // the program's own names, never user text
    QString column; // empty: the whole table
    qint64 value = 0;
};

// A post's row and, withTracks, its tracks.
QVector<RowGroup> PostGroups(const QVector<qint32> &ids, bool withTracks);
RowGroup WholeTable(const LookupTable &table);
// "Delete Post", "Delete 3 Posts".
QString PostsCommandName(const QString &verb, int count);

// Records a command's change by reading its rows before and after it: the step puts back
// exactly the rows it found.
class CRowsRecorder
{
public:
    // Reads the groups as they are before the command. With watchNewPosts, every post the command
    // adds (and its tracks) is recorded too.
    CRowsRecorder(CDatabase *db, QVector<RowGroup> groups, bool watchNewPosts);
    ~CRowsRecorder();
    CRowsRecorder(const CRowsRecorder &) = delete;
    CRowsRecorder &operator=(const CRowsRecorder &) = delete;

    // Reads more groups as they are now, before the command changes them; groups already read
    // keep what they had. False when they could not be read.
    bool Watch(const QVector<RowGroup> &groups);

    // The command's step, named for the number of posts (or other groups) it changed; null when
    // it changed nothing or the rows could not be read.
    std::unique_ptr<IUndoStep> Finish(const std::function<QString(int changed)> &naming);

private:
    struct Data;
    std::unique_ptr<Data> m_pData;
};
