#pragma once

#include "musicbrainz/MbLookup.h"

#include <QString>
#include <functional>

class CSettings;
class QWidget;

// One MusicBrainz lookup, given the service, the release chooser, the status callback and the
// sink for what the user must be told.
using MbLookupWork = std::function<void(CMbWebService &, const MbReleaseChooser &, const MbStatus &,
                                        IMessageSink &, CMbLookupResult &)>;

// Runs work off the user-interface thread behind a modal progress dialog with Cancel, against
// the "MusicBrainzServer" of settings. Several releases are offered in CMbReleaseDlg; messages
// are shown once the work has ended. A release found gets its covers from "CoverArtServer" into
// a folder of its own, to be copied into the image folder when the post is saved (coverError
// says why when it cannot). A cancelled lookup comes back as Cancelled and empty.
CMbLookupResult RunMbLookup(QWidget *parent, const CSettings &settings, const MbLookupWork &work,
                            const MbStatus &onStatus = {});

// The item dialog's "Get info from MusicBrainz" for a disc, and Record > "Find Release...".
CMbLookupResult RunMbDiscLookup(QWidget *parent, const CSettings &settings, const QString &drive, const MbStatus &onStatus = {});
CMbLookupResult RunMbReleaseLookup(QWidget *parent, const CSettings &settings, const QString &mbid, const MbStatus &onStatus = {});
CMbLookupResult RunMbSearch(QWidget *parent, const CSettings &settings, const CMbSearch &search, const MbStatus &onStatus = {});
