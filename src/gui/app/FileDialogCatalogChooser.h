#pragma once

#include "document/CatalogChooser.h"

// Asks for catalogs with the program's file dialogs.
class CFileDialogCatalogChooser final : public ICatalogChooser
{
public:
    QString ChooseCatalogToOpen(const QString &initialName, const QString &filter) override;
    QString ChooseCatalogToCreate(const QString &initialName, const QString &filter) override;
};
