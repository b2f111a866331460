/*
 * Settles which drive to read, asking only when it must, and passes it to the lookup.
 */
#include "CdLookupCommand.h"

#include "CdDriveDlg.h"
#include "CdLookupRunner.h"
#include "cdlookup/CdToc.h"
#include "settings/Settings.h"

QString ChooseCdDrive(QWidget *owner, CSettings &settings, const QStringList &drives)
{
    const QString remembered = settings.FreedbDrive();
    // Returned without consulting drives, so a remembered disc image comes through as well.
    if (!remembered.isEmpty())
        return remembered;
    if (drives.size() == 1)
        return drives.first();
    CCdDriveDlg dialog(drives, settings, owner);
    return dialog.exec() == QDialog::Accepted ? dialog.ChosenDrive() : QString();
}

bool GetCdInfo(QWidget *owner, CSettings &settings, CLookupResult &result,
               const std::function<void(const QString &)> &onStatus)
{
    // Cleared first, so a cancelled choice cannot leave the caller an earlier result.
    result = CLookupResult();
    const QString drive = ChooseCdDrive(owner, settings, CdDriveList());
    if (drive.isEmpty())
        return false;
    result = RunCdLookup(owner, drive, settings, onStatus);
    return result.ChangesPages();
}

void ShowCdDrives(QWidget *owner, CSettings &settings, const QStringList &drives)
{
    // The answer is ignored, yet OK still stores or clears the remembered drive.
    CCdDriveDlg dialog(drives, settings, owner);
    dialog.exec();
}
