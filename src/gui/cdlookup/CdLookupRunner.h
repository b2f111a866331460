#pragma once

#include "cdlookup/LookupResult.h"

#include <QString>
#include <functional>

class CSettings;
class QWidget;

// Runs one disc lookup off the user-interface thread behind a modal progress dialog with Cancel.
// The window keeps painting; several matches are offered in CFreedbMatchDlg; messages of the
// lookup (an unreadable disc) are shown once it has ended. onStatus, when given, sees each status
// text on the user-interface thread. A cancelled lookup comes back as Cancelled with nothing in it.
CLookupResult RunCdLookup(QWidget *parent, const QString &drive, const CSettings &settings,
                          const std::function<void(const QString &)> &onStatus = {});
