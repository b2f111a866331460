#pragma once

#include "cdlookup/FreedbQuery.h"

#include <QDialog>

class QTreeWidget;

// Lists the discs a server offers for one identifier; the first is preselected, so Enter takes it.
class CFreedbMatchDlg final : public QDialog
{
    Q_OBJECT

public:
    explicit CFreedbMatchDlg(const CFreedbMatchArray &matches, QWidget *parent = nullptr);

    // The chosen match's index; -1 when none is selected.
    int ChosenIndex() const;

private:
    QTreeWidget *m_pList = nullptr;
};
