#include "storage/ItemGroups.h"

#include "storage/ItemColumns.h"
#include "storage/Lookups.h"


namespace {

const GroupDimensionInfo kDimensions[] = {
    {GroupDimension::Genre, "genre", "cat_name", "Genre", &Lookups::Categories},
    {GroupDimension::MediaType, "type", "type_name", "Media type", &Lookups::Types},
    {GroupDimension::Decade, "decade", "year", "Decade", nullptr},
    {GroupDimension::Country, "country", "country_name", "Country", &Lookups::Countries},
    {GroupDimension::Label, "label", "label_name", "Label", &Lookups::Labels},
    {GroupDimension::Location, "location", "location_name", "Location", &Lookups::Locations},
    {GroupDimension::Condition, "condition", "condition_name", "Condition", &Lookups::Conditions},
    {GroupDimension::YearBought, "year-bought", "purchasedate", "Year bought", nullptr},
};

// The year 1900 is the catalog's "not set"; 0 is what an emptied year field stores.
const char kDecadeSql[] = "CASE WHEN music.year = 1900 OR music.year <= 0 THEN NULL "
                          "ELSE music.year - music.year % 10 END";

// Dates are stored as "yyyy-MM-dd HH:mm:ss". The zero date (30 December 1899) is not set; a date
// entered without its year carries the year 1900.
const char kYearBoughtSql[] = "CASE WHEN substr(music.purchasedate, 1, 5) GLOB '[0-9][0-9][0-9][0-9]-' "
                              "AND substr(music.purchasedate, 1, 10) <> '1899-12-30' "
                              "AND substr(music.purchasedate, 1, 4) <> '1900' "
                              "THEN CAST(substr(music.purchasedate, 1, 4) AS INTEGER) END";

} // namespace

namespace ItemGroups {

const GroupDimensionInfo *Find(const QString &name)
{
    for (const GroupDimensionInfo &info : kDimensions) {
        if (name == QLatin1String(info.name))
            return &info;
    }
    return nullptr;
}

const GroupDimensionInfo &Info(GroupDimension dimension)
{
    for (const GroupDimensionInfo &info : kDimensions) {
        if (info.dimension == dimension)
            return info;
    }
    return kDimensions[0];
}

QStringList Names()
{
    QStringList names;
    for (const GroupDimensionInfo &info : kDimensions)
        names << QLatin1String(info.name);
    return names;
}

QString KeySql(GroupDimension dimension)
{
    switch (dimension) {
    case GroupDimension::Decade: return QLatin1String(kDecadeSql);
    case GroupDimension::YearBought: return QLatin1String(kYearBoughtSql);
    default: break;
    }
    // The function's result has no collation of its own: the column's is given back to it.
    const ItemColumn *column = ItemColumns::Find(QLatin1String(Info(dimension).column));
    return QStringLiteral("NULLIF(%1, '') COLLATE CALYX_NOCASE").arg(QLatin1String(column->expression));
}

QString NoneName()
{
    return QStringLiteral("(none)");
}

QString KeyName(GroupDimension dimension, const QVariant &key)
{
    if (key.isNull())
        return NoneName();
    if (dimension == GroupDimension::Decade)
        return QStringLiteral("%1s").arg(key.toLongLong());
    return key.toString();
}

} // namespace ItemGroups
