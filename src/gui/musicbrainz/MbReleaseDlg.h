#pragma once

#include "musicbrainz/MbRelease.h"

#include <QDialog>

class QTreeWidget;

// Lists the releases the web service offers for a disc or a search: artist, title, date,
// country, label, catalog number, barcode and format. The first is preselected, so Enter takes it.
class CMbReleaseDlg final : public QDialog
{
    Q_OBJECT

public:
    explicit CMbReleaseDlg(const CMbReleaseArray &releases, QWidget *parent = nullptr);

    // The chosen release's index; -1 when none is selected.
    int ChosenIndex() const;

protected:
    // It pops up over the lookup's progress dialog, which holds the focus: the list takes it.
    void showEvent(QShowEvent *event) override;

private:
    QTreeWidget *m_pList = nullptr;
};
