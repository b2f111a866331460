#pragma once

#include <QString>

#include <functional>

class QObject;
class QWidget;

// Opening an address with the desktop's opener (xdg-open, found on PATH), reported the way the link control words its
// errors: a result above 32 is success, 32 or below names the failure (2 file not found,
// 31 no application associated with the address).
constexpr int kLinkOpened = 33;

using LinkResult = std::function<void(int result)>;

// Starts the opener and returns at once, so the window keeps answering while it runs; done gets
// the result later on this thread, unless receiver is gone by then.
void OpenLinkTarget(const QString &target, QObject *receiver, LinkResult done);

// The same for a place without a result of its own: a failure beeps and says why over parent.
void OpenLinkReportingFailure(const QString &target, QWidget *parent);

// Beeps and shows "Unable to open hyperlink:" with the text of the failed result over parent.
void ReportLinkFailure(QWidget *parent, int result);

// The text shown for a failed open: "The specified file was not found." and so on.
QString LinkErrorText(int result);
