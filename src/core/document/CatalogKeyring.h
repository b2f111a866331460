#pragma once

#include <QString>

// Where the passwords of catalogs are kept between runs, one entry per catalog file: the
// desktop's keyring in the GUI, a stand-in in tests. Never a settings file.
class ICatalogKeyring
{
public:
    virtual ~ICatalogKeyring() = default;
    // The password kept for the catalog file; empty when none is, or no keyring answers.
    virtual QString ReadPassword(const QString &catalogPath) = 0;
    // False with the reason when the keyring cannot keep it.
    virtual bool WritePassword(const QString &catalogPath, const QString &password, QString *error) = 0;
    virtual void RemovePassword(const QString &catalogPath) = 0;
};
