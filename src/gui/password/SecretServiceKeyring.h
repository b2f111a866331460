#pragma once

#include "document/CatalogKeyring.h"

// The desktop keyring over the Secret Service (QtKeychain), one entry per catalog file under
// the service "Calyx Music". Where no keyring runs, nothing is kept: reads find nothing and
// writes say why, within seconds.
class CSecretServiceKeyring final : public ICatalogKeyring
{
public:
    QString ReadPassword(const QString &catalogPath) override;
    bool WritePassword(const QString &catalogPath, const QString &password, QString *error) override;
    void RemovePassword(const QString &catalogPath) override;
};
