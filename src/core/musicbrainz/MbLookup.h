#pragma once

#include "MbRelease.h"
#include "MbWebService.h"
#include "cdlookup/LookupResult.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

class IMessageSink;

// A lookup's result with the release it was filled from (its id and barcode, for the covers).
struct CMbLookupResult : CLookupResult
{
    CMbRelease release;
    QString coverError; // why the covers could not be added, when they could not
    // Where covers downloaded for the item wait (their full paths in the item's images) until the
    // post is saved; they go with the last holder of the folder.
    std::shared_ptr<QTemporaryDir> coverFolder;
};

// Picks one of several releases: its index, or -1 to cancel. Without one the first is taken.
using MbReleaseChooser = std::function<int(const CMbReleaseArray &)>;
using MbStatus = std::function<void(const QString &)>;

// The disc in drive through the web service: table of contents, disc id, the releases that carry
// it, the chosen one into an item and its tracks (the medium with the disc id gives them; the
// item's FreeDB ID gets the disc's CDDB identifier). An unreadable disc is told to sink.
bool LookupMbDisc(const QString &drive, CMbWebService &service, const MbReleaseChooser &choose,
                  const MbStatus &status, IMessageSink &sink, CMbLookupResult &result);

// A release search; the chosen release is read in full and filled in.
bool LookupMbSearch(const CMbSearch &search, CMbWebService &service, const MbReleaseChooser &choose,
                    const MbStatus &status, CMbLookupResult &result);

// One release by its id.
bool LookupMbRelease(const QString &mbid, CMbWebService &service, const MbStatus &status, CMbLookupResult &result);
