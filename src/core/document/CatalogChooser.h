#pragma once

#include <QString>

// How the document asks the user for a catalog file and its password. The GUI answers with its
// dialogs, tests with a scripted fake. An empty file name means the user cancelled.
// The filter uses the "description|pattern||" form.
class ICatalogChooser
{
public:
    enum class PasswordAnswer { Entered, Cancelled, CannotAsk };

    virtual ~ICatalogChooser() = default;
    virtual QString ChooseCatalogToOpen(const QString &initialName, const QString &filter) = 0;
    // The dialog asks before replacing an existing file.
    virtual QString ChooseCatalogToCreate(const QString &initialName, const QString &filter) = 0;

    // Asks for the password of the encrypted catalog at path, which the known keys do not open.
    // wrongBefore: the last answer was wrong; triesLeft counts this one. remember: the user
    // wants it kept in the keyring.
    virtual PasswordAnswer AskCatalogPassword(const QString & /*path*/, int /*triesLeft*/, bool /*wrongBefore*/,
                                              QString * /*password*/, bool * /*remember*/)
    {
        return PasswordAnswer::CannotAsk;
    }
    // Asks whether the new catalog at path gets a password of its own, and which (empty: the
    // default key). False when the user cancels the new catalog.
    virtual bool ChooseNewCatalogPassword(const QString & /*path*/, QString *password, bool * /*remember*/)
    {
        password->clear();
        return true;
    }
};
