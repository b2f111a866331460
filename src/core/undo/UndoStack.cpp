/*
 * Moves steps between a done and an undone stack, and only once a step has reported success.
 */
#include "undo/UndoStack.h"

void CUndoStack::Push(std::unique_ptr<IUndoStep> step)
{
    if (!step)
        return;
    // The undone steps expect the rows as they were before this command.
    m_undone.clear();
    m_done.push_back(std::move(step));
    // Steps arrive one at a time, so dropping one is enough: the 101st pushes out the first.
    if (m_done.size() > kMostSteps)
        m_done.erase(m_done.begin());
}

void CUndoStack::Clear()
{
    m_done.clear();
    m_undone.clear();
}

QString CUndoStack::UndoName() const
{
    return m_done.empty() ? QString() : m_done.back()->Name();
}

QString CUndoStack::RedoName() const
{
    return m_undone.empty() ? QString() : m_undone.back()->Name();
}

bool CUndoStack::Undo(CDatabase &db, QString *why)
{
    if (m_done.empty() || !m_done.back()->Undo(db, why))
        return false;
    m_undone.push_back(std::move(m_done.back()));
    m_done.pop_back();
    return true;
}

bool CUndoStack::Redo(CDatabase &db, QString *why)
{
    if (m_undone.empty() || !m_undone.back()->Redo(db, why))
        return false;
    m_done.push_back(std::move(m_undone.back()));
    m_undone.pop_back();
    return true;
}
