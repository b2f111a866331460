#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

class CDatabase;

namespace BenchSupport {

// The shape of a generated catalog: realistic sizes for a large private collection.
struct CatalogShape
{
    int items = 100000;
    int artists = 10000;
    int genres = 40;
    int tracksPerItem = 12; // on average
    quint32 seed = 1;
};

// Writes a new catalog at path with every field of every item and track filled. False on failure.
bool GenerateCatalog(const QString &path, const QString &password, const CatalogShape &shape);

// A generated catalog kept between runs in the temporary folder (made when missing).
QString CachedCatalog(const CatalogShape &shape, const QString &password);

// Runs work repeats times and gives the median in milliseconds.
double MedianMs(int repeats, const std::function<void()> &work);

} // namespace BenchSupport
