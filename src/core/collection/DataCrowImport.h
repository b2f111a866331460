#pragma once

#include "collection/CollectionPost.h"

#include <QVector>
#include <functional>

// Reads the posts of a Data Crow music XML export (<data-crow-objects> of <music-album>):
// title, artists, year, genres, record label, rating ("8 / 10"), the front picture (a path
// relative to the XML file, or absolute) and the tracks with their play length. False, with the
// reason in error, when the file cannot be read.
bool ReadDataCrowPosts(const QString &xmlPath, QVector<CollectionPost> &posts, QString *error,
                       const std::function<bool()> &keepGoing = {});
