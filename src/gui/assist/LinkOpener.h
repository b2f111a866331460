#pragma once

#include <QString>

// Opening an address with the desktop's opener (xdg-open, found on PATH), reported the way the link control words its
// errors: a result above 32 is success, 32 or below names the failure (2 file not found,
// 31 no application associated with the address).
constexpr int kLinkOpened = 33;

int OpenLinkTarget(const QString &target);

// The text shown for a failed open: "The specified file was not found." and so on.
QString LinkErrorText(int result);
