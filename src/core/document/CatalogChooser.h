#pragma once

#include <QString>

// How the document asks the user for a catalog file. The GUI answers with its file dialogs,
// tests with a scripted fake. An empty result means the user cancelled.
// The filter uses the "description|pattern||" form.
class ICatalogChooser
{
public:
    virtual ~ICatalogChooser() = default;
    virtual QString ChooseCatalogToOpen(const QString &initialName, const QString &filter) = 0;
    // The dialog asks before replacing an existing file.
    virtual QString ChooseCatalogToCreate(const QString &initialName, const QString &filter) = 0;
};
