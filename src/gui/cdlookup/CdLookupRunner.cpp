/*
 * Wires a lookup client to the object behind the progress dialog, runs it and returns what it
 * found.
 */
#include "CdLookupRunner.h"

#include "FreedbMatchDlg.h"
#include "cdlookup/FreedbClient.h"
#include "settings/Settings.h"
#include "support/BackgroundLookup.h"

CLookupResult RunCdLookup(QWidget *parent, const QString &drive, const CSettings &settings,
                          const std::function<void(const QString &)> &onStatus)
{
    // Declared before client, so it is destroyed after it: client holds the cancel flag, sink and
    // callbacks taken from here.
    CBackgroundLookup lookup(parent, QStringLiteral("Get info from FreeDB"), QStringLiteral("Computing Disc ID"));
    const CFreedbServer server = CFreedbServer::FromSettings(settings);
    CFreedbClient client;
    client.ApplySettings(settings);
    client.SetCancelFlag(lookup.CancelFlag());
    client.SetMessageSink(&lookup.Sink());
    client.SetStatusCallback(lookup.StatusCallback(onStatus));
    // Called from within the lookup, so the question is passed on to the user-interface thread; -1
    // stands for a cancelled choice.
    client.SetMatchChooser([&lookup](const CFreedbMatchArray &matches) {
        return lookup.AskOnUiThread([&matches](QWidget *parent) {
            CFreedbMatchDlg chooser(matches, parent);
            return chooser.exec() == QDialog::Accepted ? chooser.ChosenIndex() : -1;
        });
    });
    CLookupResult result;
    // False drops whatever LookupDisc had already put into result.
    if (!lookup.Run([&] { client.LookupDisc(drive, server, result); }))
        result = CLookupResult();
    return result;
}
