#include "storage/SchemaVersion.h"

#include "storage/Database.h"

#include <algorithm>

namespace SchemaVersion {

const StepList &Steps()
{
    // Changing the catalog's format is one place: append a step here. Step N brings a catalog of
    // version N to version N + 1, for example
    //     {"music: barcode", "ALTER TABLE music ADD COLUMN barcode TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT ''"},
    // New catalogs are schema.sql followed by every step, so a new catalog and an upgraded one
    // are alike; schema.sql itself stays as it is. Never change or remove a step once released.
    static const StepList steps = {
        // Names sort with their base letters now; the name indexes are put in that order.
        {"name indexes: letters with diacritics sort with their base letter", "REINDEX CALYX_NOCASE"},
        {"music: barcode and MusicBrainz release id",
         "ALTER TABLE music ADD COLUMN barcode TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '';"
         "ALTER TABLE music ADD COLUMN mbid TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT ''"},
    };
    return steps;
}

int Current(const StepList &steps)
{
    return kBaseVersion + int(steps.size());
}

int Read(CDatabase &db, QString *error)
{
    CStatement stmt = db.Prepare(QStringLiteral("PRAGMA user_version"));
    if (!stmt.Next()) {
        if (error)
            *error = db.ErrorText();
        return -1;
    }
    return int(stmt.ColumnInt(0));
}

bool ApplySteps(CDatabase &db, int from, const StepList &steps, QString *error)
{
    const int target = Current(steps);
    for (int version = std::max(from, kBaseVersion); version < target; ++version) {
        const Step &step = steps.at(size_t(version - kBaseVersion));
        if (!db.Execute(QString::fromUtf8(step.sql))) {
            if (error)
                *error = QStringLiteral("upgrade to version %1 (%2): %3")
                             .arg(version + 1)
                             .arg(QString::fromUtf8(step.what), db.ErrorText());
            return false;
        }
    }
    // The value is a number of ours, never outside input.
    if (!db.Execute(QStringLiteral("PRAGMA user_version = %1").arg(target))) {
        if (error)
            *error = db.ErrorText();
        return false;
    }
    return true;
}

} // namespace SchemaVersion
