#include "storage/CatalogHealth.h"

#include "storage/Database.h"

namespace CatalogHealth {

Verdict QuickCheck(CDatabase &db, QString *message)
{
    CStatement check = db.Prepare(QStringLiteral("PRAGMA quick_check(1)"));
    // One "ok" row for a sound file, else the first problem found. A page that cannot be read
    // at all stops the check instead, and the connection has then seen the damage itself.
    const bool answered = check.Next();
    QString finding = answered ? check.ColumnText(0) : QString();
    check = CStatement();
    if (answered && finding == QLatin1String("ok"))
        return Verdict::Sound;
    if (answered)
        db.MarkDamaged(CDatabase::DamagedText(
            db.FileName(), finding.remove(QStringLiteral("*** in database main ***")).simplified().left(200)));
    *message = db.ErrorText();
    return db.IsDamaged() ? Verdict::Damaged : Verdict::NotChecked;
}

bool SoundBeforeWriting(CDatabase &db, QString *message)
{
    QString found;
    switch (QuickCheck(db, &found)) {
    case Verdict::Sound:
        return true;
    case Verdict::Damaged:
        *message = found;
        return false;
    case Verdict::NotChecked:
        break;
    }
    *message = QStringLiteral("The catalog %1 could not be checked before writing; nothing was changed: %2")
                   .arg(db.FileName(), found);
    return false;
}

} // namespace CatalogHealth
