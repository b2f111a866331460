#pragma once

#include "musicbrainz/MbQuery.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;

// Record > "Find Release...": what to search the web service for, by barcode, by catalog number,
// or by artist and title. OK is enabled once the chosen way has something to search for.
class CFindReleaseDlg final : public QDialog
{
    Q_OBJECT

public:
    explicit CFindReleaseDlg(QWidget *parent = nullptr);

    CMbSearch Search() const;

private:
    void UpdateState();

    QButtonGroup *m_pKind;
    QLineEdit *m_pBarcode;
    QLineEdit *m_pCatalogNumber;
    QLineEdit *m_pArtist;
    QLineEdit *m_pTitle;
    QPushButton *m_pOk;
};
