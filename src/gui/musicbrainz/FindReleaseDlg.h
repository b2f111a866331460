#pragma once

#include "musicbrainz/MbLookup.h"
#include "musicbrainz/MbQuery.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QLineEdit;
class QPushButton;

// Record > "Find Release...": what to search the web service for, by barcode, by catalog number,
// or by artist and title. OK is enabled once the chosen way has something to search for. With a
// lookup, OK runs it: a release found closes the dialog; a failed lookup is told over the dialog,
// which stays open with what was typed so that it can be corrected.
class CFindReleaseDlg final : public QDialog
{
    Q_OBJECT

public:
    using Lookup = std::function<CMbLookupResult(QWidget *parent, const CMbSearch &search)>;

    explicit CFindReleaseDlg(QWidget *parent = nullptr, Lookup lookup = {});

    CMbSearch Search() const;
    // What the lookup found, once the dialog was accepted.
    const CMbLookupResult &Result() const { return m_result; }

    void accept() override;

private:
    void UpdateState();
    QLineEdit *ChosenField() const;

    Lookup m_lookup;
    CMbLookupResult m_result;

    QButtonGroup *m_pKind;
    QLineEdit *m_pBarcode;
    QLineEdit *m_pCatalogNumber;
    QLineEdit *m_pArtist;
    QLineEdit *m_pTitle;
    QPushButton *m_pOk;
};
