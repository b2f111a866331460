#pragma once

#include "document/CatalogChooser.h"

#include <QString>

class CCollectionDoc;
class QWidget;

// The GUI's answers to the document's password questions, and the Catalog Password command.
namespace PasswordQuestions {

// The password dialog for an encrypted catalog that the known keys do not open.
ICatalogChooser::PasswordAnswer AskCatalogPassword(const QString &path, int triesLeft, bool wrongBefore,
                                                   QString *password, bool *remember);

// Asks once whether the new catalog gets a password of its own, then for that password. False
// when the user cancels the password dialog.
bool ChooseNewCatalogPassword(const QString &path, QString *password, bool *remember);

// File > "Catalog Password...": sets, changes or removes the open catalog's password. True when
// it was changed; afterwards the document may have no catalog open (it could not reopen).
bool ChangeCatalogPassword(CCollectionDoc &doc, QWidget *parent);

} // namespace PasswordQuestions
