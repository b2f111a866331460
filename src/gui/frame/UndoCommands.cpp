/*
 * Connects the Undo and Redo commands to the document's undo stack. RunRecorded pushes a finished
 * step on the stack, RunUndoCommand takes it back or repeats it, and UpdateUndoActions shows in
 * the two actions what the stack offers next.
 */
#include "UndoCommands.h"

#include "document/CollectionDoc.h"
#include "undo/RowsStep.h"

#include <QAction>
#include <QMessageBox>

void UpdateUndoActions(QAction *undo, QAction *redo, CCollectionDoc &doc, bool writable)
{
    const CUndoStack &stack = doc.GetUndoStack();
    const QString undoName = stack.UndoName();
    const QString redoName = stack.RedoName();
    undo->setText(undoName.isEmpty() ? QStringLiteral("&Undo") : QStringLiteral("&Undo %1").arg(undoName));
    redo->setText(redoName.isEmpty() ? QStringLiteral("&Redo") : QStringLiteral("&Redo %1").arg(redoName));
    // Both conditions are needed: a catalog that is not writable keeps the commands disabled even
    // when the stack has steps.
    undo->setEnabled(writable && stack.CanUndo());
    redo->setEnabled(writable && stack.CanRedo());
}

bool RunUndoCommand(CCollectionDoc &doc, bool redo, QWidget *parent)
{
    CDatabase *db = doc.GetDatabase();
    CUndoStack &stack = doc.GetUndoStack();
    if (!db || !(redo ? stack.CanRedo() : stack.CanUndo()))
        return false;
    // The title is built before the step runs, while the stack still names the step about to be
    // run.
    const QString title = redo ? QStringLiteral("Redo %1").arg(stack.RedoName())
                               : QStringLiteral("Undo %1").arg(stack.UndoName());
    QString why;
    if (redo ? stack.Redo(*db, &why) : stack.Undo(*db, &why))
        return true;
    // Both values go into one arg() call, so a percent sign and digit inside title are not taken
    // for a placeholder.
    QMessageBox::warning(parent, title, QStringLiteral("%1 cannot be done.\n\n%2").arg(title, why));
    return false;
}

bool RunRecorded(CCollectionDoc &doc, CRowsRecorder &recorder, const std::function<bool()> &run,
                 const std::function<QString(int)> &naming)
{
    if (!run())
        return false;
    // The recorder is finished only after run succeeded; a run that returns false adds nothing to
    // the history.
    doc.GetUndoStack().Push(recorder.Finish(naming));
    return true;
}
