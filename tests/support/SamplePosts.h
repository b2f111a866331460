#pragma once

#include <QStringList>
#include <QVector>

class CDatabase;

namespace TestSupport {

// Stores count posts "Artist 0"/"Title 0", "Artist 1"/"Title 1", ..., each with tracks of these
// titles; their ids, in order (−1 for one that failed).
QVector<qint32> AddSamplePosts(CDatabase *db, int count, const QStringList &trackTitles = {});

} // namespace TestSupport
