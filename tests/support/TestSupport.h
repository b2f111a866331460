#pragma once

#include <QString>

// Helpers shared by the core tests.
namespace TestSupport {

// The folder of the hand-written fixture files (tests/fixtures).
QString FixturePath(const QString &name);

} // namespace TestSupport
