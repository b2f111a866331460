/*
 * Hands the support and web addresses from the settings to the link opener, which reports a
 * failure itself.
 */
#include "InternetCommands.h"

#include "LinkOpener.h"
#include "settings/Settings.h"

void OpenSupportMail(const CSettings &settings, QWidget *parent)
{
    OpenLinkReportingFailure(settings.SupportAddress(), parent);
}

void OpenWebsite(const CSettings &settings, QWidget *parent)
{
    OpenLinkReportingFailure(settings.WebAddress(), parent);
}
