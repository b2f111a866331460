#pragma once

#include "collection/CollectionPost.h"

#include <QVector>
#include <functional>

// Reads the posts of a GCstar music collection (.gcs, <collection type="GCmusics">): title,
// artist, release, label, origin, format, web, rating, the genre and track lines, the cover, the
// borrower, and the rest ("added", composer, comments) as notes. False, with the reason in error,
// for another kind of GCstar collection or a file that cannot be read.
bool ReadGcstarPosts(const QString &xmlPath, QVector<CollectionPost> &posts, QString *error,
                     const std::function<bool()> &keepGoing = {});
