/*
 * Creates a catalog file in a temporary folder and opens it with the same Reopen() that a test
 * calls after Close().
 */
#include "TempCatalog.h"

#include "storage/CatalogFile.h"
#include "storage/DatabaseEx.h"

namespace TestSupport {

CTempCatalog::CTempCatalog(const QString &password)
    : m_strPath(m_dir.filePath(QStringLiteral("test.muf")))
    , m_strPassword(password)
    , m_scopedSink(&m_sink)
{
    m_sink.answer = true;
    // When the file cannot be made nothing is opened, and IsOpen() stays false.
    if (CatalogFile::CreateEmptyCatalog(m_strPath, m_strPassword))
        Reopen();
}

CTempCatalog::~CTempCatalog() = default;

bool CTempCatalog::Reopen()
{
    return CDatabaseEx::OpenDatabase(m_pDB, m_strPath, m_strPassword);
}

} // namespace TestSupport
