#pragma once

#include "MbRelease.h"

#include <QByteArray>
#include <QString>

// Reads the web service's XML (namespace mmd-2.0): a release lookup, a disc id or TOC lookup, or
// a release search. releases gets every release in the document's order (none for a disc known
// only as a CD stub). False, with the reason in error, when the text is not such a document.
bool ParseMbReleases(const QByteArray &xml, CMbReleaseArray &releases, QString &error);

// The texts of the service's error document (<error><text>...</text></error>), joined by "; ".
// Empty when the body is not one.
QString ParseMbError(const QByteArray &xml);
