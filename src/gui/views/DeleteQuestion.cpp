/*
 * Words the confirmation for a deletion, with a stronger text for a permanent one, which names the
 * post when there is just one and it can be loaded.
 */
#include "DeleteQuestion.h"

#include "storage/MusicRecord.h"

QString DeleteQuestion(CDatabase *db, const CMusicRecord &record, const QVector<qint32> &ids, bool permanent)
{
    if (!permanent) {
        return ids.size() == 1
            ? QStringLiteral("Are you sure you want to delete the selected item?")
            : QStringLiteral("Are you sure you want to delete the %1 selected posts?").arg(ids.size());
    }
    const QString undone = QStringLiteral(" This cannot be undone.");
    if (ids.size() == 1) {
        MusicItem item;
        const CResult<bool> loaded = record.LoadItem(db, ids.first(), item);
        // A failed load or a post not found falls through to the general wording, so the user is
        // still asked.
        if (loaded.IsOk() && loaded.Value())
            return QStringLiteral("Delete \"%1\" by %2 for good?").arg(item.title, item.artistName) + undone;
    }
    return (ids.size() == 1 ? QStringLiteral("Delete the selected post for good?")
                            : QStringLiteral("Delete the %1 selected posts for good?").arg(ids.size()))
        + undone;
}
