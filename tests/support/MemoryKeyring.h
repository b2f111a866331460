/*
 * Keeps passwords in a hash by catalog path, open to the test for setting up and checking.
 */
#pragma once

#include "document/CatalogKeyring.h"

#include <QHash>

namespace TestSupport {

// The keyring's stand-in: entries in memory; with no service, nothing can be kept.
class CMemoryKeyring final : public ICatalogKeyring
{
public:
    QHash<QString, QString> entries;
    bool noService = false;
    int reads = 0;

    // An unknown path gives a null string and still counts as a read; noService has no effect
    // here.
    QString ReadPassword(const QString &catalogPath) override
    {
        ++reads;
        return entries.value(catalogPath);
    }
    bool WritePassword(const QString &catalogPath, const QString &password, QString *error) override
    {
        // error is written only on this path and must not be null.
        if (noService) {
            *error = QStringLiteral("no keyring service is running");
            return false;
        }
        entries.insert(catalogPath, password);
        return true;
    }
    void RemovePassword(const QString &catalogPath) override { entries.remove(catalogPath); }
};

} // namespace TestSupport
