#pragma once

#include "cdlookup/LookupResult.h"

#include <QString>
#include <QStringList>
#include <functional>

class CSettings;
class QWidget;

// The drive the lookup reads: the remembered "freedbdrive", else the only CD drive, else the
// user's choice in CCdDriveDlg (which, without drives, says "No available CD-ROM." and offers disc
// images). Empty when the user cancelled.
QString ChooseCdDrive(QWidget *owner, CSettings &settings, const QStringList &drives);

// The item dialog's "Get info from FreeDB": drive choice, then the lookup. True when the dialog
// copies result into its General and Tracks pages; false leaves them as they are.
bool GetCdInfo(QWidget *owner, CSettings &settings, CLookupResult &result,
               const std::function<void(const QString &)> &onStatus = {});

// View > "CD-Rom Drives": CCdDriveDlg on the machine's drives (none: "No available CD-ROM.").
void ShowCdDrives(QWidget *owner, CSettings &settings, const QStringList &drives);
