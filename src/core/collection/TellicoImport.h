#pragma once

#include "collection/CollectionPost.h"

#include <QString>
#include <QVector>
#include <functional>

// Reads the posts of a Tellico file's XML (syntax versions up to 11, a music collection): the
// default music fields, the fields the Tellico export adds, the tracks of every disc numbered on,
// the covers (files in imageFolder: an archive's images/ unpacked there, or the XML's own images,
// which are written there) and the loans. What has no field goes into the notes as "Field:
// value" lines. False, with the reason in error, for a file that is no Tellico music collection
// or cannot be read.
bool ReadTellicoPosts(const QString &xmlPath, const QString &imageFolder, QVector<CollectionPost> &posts,
                      QString *error, const std::function<bool()> &keepGoing = {});
