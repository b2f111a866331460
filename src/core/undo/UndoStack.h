#pragma once

#include "undo/UndoStep.h"

#include <memory>
#include <vector>

// The session's commands on the open catalog, newest last, and those undone, ready to be done
// again until a new command is recorded.
class CUndoStack
{
public:
    // Forgets every command recorded before the first of a long session's last ones.
    static constexpr size_t kMostSteps = 100;

    // A null step (the command changed nothing) is not recorded.
    void Push(std::unique_ptr<IUndoStep> step);
    void Clear();
    bool CanUndo() const { return !m_done.empty(); }
    bool CanRedo() const { return !m_undone.empty(); }
    // Empty when there is nothing to undo or redo.
    QString UndoName() const;
    QString RedoName() const;
    // A step that fails stays where it was.
    bool Undo(CDatabase &db, QString *why);
    bool Redo(CDatabase &db, QString *why);

private:
    std::vector<std::unique_ptr<IUndoStep>> m_done;
    std::vector<std::unique_ptr<IUndoStep>> m_undone;
};
