#pragma once

#include <QString>

#include <functional>

class CCollectionDoc;
class CRowsRecorder;
class QAction;
class QWidget;

// Edit > Undo and Redo over the document's history: the menu texts name the command ("Undo
// Change 3 Posts"), a refusal says why and changes nothing.
void UpdateUndoActions(QAction *undo, QAction *redo, CCollectionDoc &doc, bool writable);
// True when the catalog changed.
bool RunUndoCommand(CCollectionDoc &doc, bool redo, QWidget *parent);
// Runs a command that changes the catalog and records it in the history when it says it did
// (run returns true), under the name naming gives for the number of posts it changed.
bool RunRecorded(CCollectionDoc &doc, CRowsRecorder &recorder, const std::function<bool()> &run,
                 const std::function<QString(int)> &naming);
