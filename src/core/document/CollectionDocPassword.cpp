// The open catalog's own password: set, changed or given back to the default key.
#include "CollectionDoc.h"

#include "document/CatalogKeyring.h"
#include "document/CatalogUnlock.h"
#include "storage/DatabaseEx.h"

bool CCollectionDoc::HasOwnPassword() const
{
    return m_pDB && m_pDB->Password() != GetConnectText();
}

bool CCollectionDoc::IsCatalogPassword(const QString &password) const
{
    return m_pDB && m_pDB->Password() == password;
}

bool CCollectionDoc::ChangeCatalogPassword(const QString &password, bool remember,
                                           const CatalogRekey::Progress &progress)
{
    if (!m_pDB)
        return false;
    const QString path = m_pDB->FileName();
    QString message;
    const bool changed = CatalogRekey::ChangeKey(m_pDB, password.isEmpty() ? GetConnectText() : password, &message,
                                                 progress);
    if (m_pDB)
        m_pDB->KeepPagesDecrypted(64); // a new connection, as after an open
    if (!changed) {
        CALYX_REPORT_DAO_ERROR(message);
        return false;
    }
    if (!m_pKeyring)
        return true;
    // An entry with the old password would only be tried in vain.
    if (!password.isEmpty() && remember)
        CatalogUnlock::KeepPassword(*m_pKeyring, path, password);
    else
        m_pKeyring->RemovePassword(CatalogUnlock::KeyringName(path));
    return true;
}
