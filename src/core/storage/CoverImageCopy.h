#pragma once

#include <QString>

// Copies a chosen cover image into the image folder under a name made from the item's title and
// the side ("Front" or "Back"): "Title(Front).ext", and when that is taken "Title(Front)_1.ext" up
// to "_99"; a title too long for a file name is shortened. Existing files are never overwritten
// and the copy never leaves the folder. Gives the
// stored file name (without folder), or an empty text when all 100 names failed.
QString CopyCoverImage(const QString &sourcePath, const QString &title, const QString &side,
                       const QString &imageDir);
