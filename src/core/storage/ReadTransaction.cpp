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
