#pragma once

#include "document/CatalogChooser.h"

// Asks for catalogs with the program's file dialogs, and for their passwords.
class CFileDialogCatalogChooser final : public ICatalogChooser
{
public:
    QString ChooseCatalogToOpen(const QString &initialName, const QString &filter) override;
    QString ChooseCatalogToCreate(const QString &initialName, const QString &filter) override;
    PasswordAnswer AskCatalogPassword(const QString &path, int triesLeft, bool wrongBefore, QString *password,
                                      bool *remember) override;
    bool ChooseNewCatalogPassword(const QString &path, QString *password, bool *remember) override;
};
