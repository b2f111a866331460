/*
 * Passes the support and web addresses from the settings to OpenLinkTarget, ignoring its result.
 */
#include "InternetCommands.h"

#include "LinkOpener.h"
#include "settings/Settings.h"

void OpenSupportMail(const CSettings &settings)
{
    OpenLinkTarget(settings.SupportAddress());
}

void OpenWebsite(const CSettings &settings)
{
    OpenLinkTarget(settings.WebAddress());
}
