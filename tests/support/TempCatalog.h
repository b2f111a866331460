#pragma once

#include "storage/Database.h"
#include "RecordingSink.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace TestSupport {

// An empty catalog in its own temporary folder, open for the test's lifetime. Installs a
// recording sink, so the core's messages can be checked and never reach a terminal; it answers
// Yes to questions unless the test says otherwise.
class CTempCatalog
{
public:
    explicit CTempCatalog(const QString &password = QStringLiteral("test-key"));
    ~CTempCatalog();

    bool IsOpen() const { return m_pDB != nullptr; }
    CDatabase *db() const { return m_pDB.get(); }
    std::unique_ptr<CDatabase> &handle() { return m_pDB; }
    QString path() const { return m_strPath; }
    QString password() const { return m_strPassword; }
    // A path in the catalog's temporary folder.
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    CRecordingSink &sink() { return m_sink; }

    void Close() { m_pDB.reset(); }
    bool Reopen();

private:
    QTemporaryDir m_dir;
    QString m_strPath;
    QString m_strPassword;
    CRecordingSink m_sink;
    CScopedMessageSink m_scopedSink;
    std::unique_ptr<CDatabase> m_pDB;
};

} // namespace TestSupport
