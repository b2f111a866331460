#pragma once

#include <QStringList>

class QWidget;

namespace TestSupport {

// The texts of the window's visible controls (buttons, group boxes, labels with a buddy) that
// share their Alt+letter with another, as "C: &Columns…, Already in the &catalog:"; empty when
// every letter leads to one control.
QStringList SharedMnemonics(const QWidget &window);

} // namespace TestSupport
