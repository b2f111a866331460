// What a connection does once its catalog is found damaged or cannot be written.
#include "storage/Database.h"

#include <sqlite3.h>

QString CDatabase::DamagedText(const QString &path, const QString &detail)
{
    return QStringLiteral("The catalog %1 is damaged (%2). It is now open for reading only, so nothing more is "
                          "written to it; restore it from a backup.")
        .arg(path, detail);
}

void CDatabase::StopWriting(const QString &message)
{
    m_bDamaged = true;
    m_strLastError = message;
    sqlite3_exec(m_pHandle, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
}

// The first message stays: a second report on a connection already marked leaves the error text
// alone.
void CDatabase::MarkDamaged(const QString &message)
{
    if (!m_bDamaged)
        StopWriting(message);
}

bool CDatabase::IsReadOnly() const
{
    return m_bDamaged || sqlite3_db_readonly(m_pHandle, "main") == 1;
}

QString CDatabase::WhyReadOnly() const
{
    // Damage is tested first, since IsReadOnly is true for a damaged connection too and would give
    // the plainer message.
    if (m_bDamaged)
        return QStringLiteral("The catalog %1 is damaged and open for reading only; restore it from a backup.")
            .arg(m_strFileName);
    if (IsReadOnly())
        return QStringLiteral("The catalog %1 is read-only.").arg(m_strFileName);
    return QString();
}
