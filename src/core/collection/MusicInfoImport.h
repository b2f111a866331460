#pragma once

#include "collection/CollectionPost.h"

#include <QVector>
#include <functional>

// Reads the posts of a music collector program's XML export (<musicinfo> with <musiclist> of
// <music>): title, release year, artists, genres, label, format, catalog number, barcode,
// purchase price and date, notes, location, condition, rating and the tracks of every disc. False,
// with the reason in error, when the file cannot be read.
bool ReadMusicInfoPosts(const QString &xmlPath, QVector<CollectionPost> &posts, QString *error,
                        const std::function<bool()> &keepGoing = {});
