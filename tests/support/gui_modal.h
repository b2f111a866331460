#pragma once

#include <functional>

class QWidget;

// Drives a dialog or menu that the code under test opens modally: once the next modal window
// (or popup menu) is up, handle() runs with it and must close it. Call before the action that
// opens it.
void HandleNextModal(std::function<void(QWidget *)> handle);

// Drops handlers still waiting, for a check that expects no modal window at all.
void CancelModalHandlers();
