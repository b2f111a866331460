// The two kinds of transaction: CTransaction (Database.h) for writing, CReadTransaction for reading.
#include "ReadTransaction.h"

#include "Database.h"

#include <QString>

CReadTransaction::CReadTransaction(CDatabase &db)
    : m_db(db)
{
    if (m_db.m_nTransactionDepth != 0)
        return;
    // Deferred: nothing is locked until the first statement reads.
    m_bActive = m_db.Execute(QStringLiteral("BEGIN DEFERRED"));
    if (m_bActive)
        ++m_db.m_nTransactionDepth;
}

CReadTransaction::~CReadTransaction()
{
    if (!m_bActive)
        return;
    // A savepoint opened inside has been released into this transaction: what it wrote stays.
    if (!m_db.Execute(QStringLiteral("COMMIT")))
        m_db.Execute(QStringLiteral("ROLLBACK"));
    --m_db.m_nTransactionDepth;
}

CTransaction::CTransaction(CDatabase &db)
    : m_db(db)
    , m_nLevel(db.m_nTransactionDepth)
{
    const QString sql = m_nLevel == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                                      : QStringLiteral("SAVEPOINT calyx_%1").arg(m_nLevel);
    m_bActive = m_db.Execute(sql);
    if (m_bActive)
        ++m_db.m_nTransactionDepth;
}

CTransaction::~CTransaction()
{
    if (m_bActive)
        Rollback();
}

bool CTransaction::Commit()
{
    if (!m_bActive)
        return false;
    const QString sql = m_nLevel == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE calyx_%1").arg(m_nLevel);
    if (!m_db.Execute(sql)) {
        Rollback();
        return false;
    }
    m_bActive = false;
    --m_db.m_nTransactionDepth;
    return true;
}

void CTransaction::Rollback()
{
    if (m_nLevel == 0)
        m_db.Execute(QStringLiteral("ROLLBACK"));
    else
        m_db.Execute(QStringLiteral("ROLLBACK TO calyx_%1; RELEASE calyx_%1").arg(m_nLevel));
    m_bActive = false;
    --m_db.m_nTransactionDepth;
}
