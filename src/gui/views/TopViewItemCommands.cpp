// The list's commands on its posts: the item dialog's requests, and deleting and restoring them.
#include "TopView.h"

#include "DeleteQuestion.h"
#include "document/CollectionDoc.h"
#include "storage/ItemBatch.h"
#include "undo/RowsStep.h"

#include <QMessageBox>

void CTopView::OnEditItem()
{
    const qint32 id = SelectedItem();
    if (!m_doc.IsRecycleBin() && id != -1)
        Q_EMIT editItemRequested(id);
}

void CTopView::OnDuplicateItem()
{
    const qint32 id = SelectedItem();
    if (!m_doc.IsRecycleBin() && id != -1)
        Q_EMIT duplicateItemRequested(id);
}

// Needs no selection, unlike editing and duplicating, but is equally ignored in the recycle bin.
void CTopView::OnNewItem()
{
    if (!m_doc.IsRecycleBin())
        Q_EMIT newItemRequested();
}

// Asks first, then deletes all selected posts as one batch and records a single undo step for
// them.
void CTopView::OnDeleteItem()
{
    // The ids are copied before the question opens, so question, recorder and deletion all work on
    // the same posts.
    const QVector<qint32> ids = SelectedItems();
    if (ids.isEmpty() || !m_doc.GetDatabase())
        return;
    // Outside the recycle bin the posts move there; inside it, they are removed for good.
    const bool permanent = m_doc.IsRecycleBin();
    const QString question = DeleteQuestion(m_doc.GetDatabase(), m_doc.GetMusicRecord(), ids, permanent);
    // No is the default button, so a hasty Enter deletes nothing.
    if (QMessageBox::question(this, QStringLiteral("Delete confirmation"), question,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The recorder is created before the rows change and finished after, so these steps must keep
    // their order. When the deletion fails, Finish is not called and no undo step is pushed.
    CRowsRecorder recorder(m_doc.GetDatabase(), PostGroups(ids, permanent), false);
    if (ItemBatch::DeleteItems(m_doc.GetDatabase(), m_doc.GetMusicRecord(), ids, permanent))
        m_doc.GetUndoStack().Push(recorder.Finish([permanent](int count) {
            return PostsCommandName(permanent ? QStringLiteral("Remove") : QStringLiteral("Delete"), count);
        }));
    else
        QMessageBox::warning(this, QStringLiteral("Delete Post"),
                             QStringLiteral("The selected posts could not be deleted; none of them was changed."));
    // Runs after a failure too. Deleted posts are no longer listed, so RestoreSelection moves to
    // the row where the current one was.
    OnRefresh();
}

// Restores the selected posts; it does not step back through the undo stack. A successful restore
// is itself pushed there as a new step, so it can be undone in turn. No question is asked first.
void CTopView::OnUndoDelete()
{
    const QVector<qint32> ids = SelectedItems();
    if (ids.isEmpty() || !m_doc.GetDatabase())
        return;
    // As in OnDeleteItem, recording has to begin before the batch changes the rows.
    CRowsRecorder recorder(m_doc.GetDatabase(), PostGroups(ids, false), false);
    if (ItemBatch::RestoreItems(m_doc.GetDatabase(), m_doc.GetMusicRecord(), ids))
        m_doc.GetUndoStack().Push(
            recorder.Finish([](int count) { return PostsCommandName(QStringLiteral("Restore"), count); }));
    else
        QMessageBox::warning(this, QStringLiteral("Undo Delete"),
                             QStringLiteral("The selected posts could not be restored; none of them was changed."));
    OnRefresh();
}
