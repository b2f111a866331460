#pragma once

#include <QString>

class CDatabase;

// One command's change to the catalog, as it can be taken back and done again: every kind of
// command (a saved post, a delete, a change of many posts, an import, a list's values) is one.
// Each runs in one transaction and changes nothing when it fails; one whose rows were changed
// since, by another program or outside the undo history, refuses and says so in why.
class IUndoStep
{
public:
    virtual ~IUndoStep() = default;
    // The command as the Edit menu names it after "Undo" and "Redo": "Change 3 Posts".
    virtual QString Name() const = 0;
    virtual bool Undo(CDatabase &db, QString *why) = 0;
    virtual bool Redo(CDatabase &db, QString *why) = 0;
};
