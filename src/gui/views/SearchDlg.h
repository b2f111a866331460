#pragma once

#include "storage/ItemFilter.h"

#include <QDialog>
#include <QVector>

class CCollectionDoc;
class CDatabase;
class ColumnTable;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// "Search": a list of field/value patterns built one by one through the Apply filter dialog,
// joined by AND or OR. The result is a filter of patterns only; the caller keeps the scope.
class CSearchDlg final : public QDialog
{
    Q_OBJECT
public:
    CSearchDlg(CDatabase *db, const ColumnTable &columns, QWidget *parent = nullptr);

    // The patterns in list order with the chosen join; empty when the list was empty.
    ItemFilter Filter() const;

    // The Search command: runs the dialog on the document's catalog. A non-empty result
    // replaces the document's filter (the folder's too; the recycle bin scope stays) and gives
    // true, so the caller refreshes the list.
    static bool SearchDocument(CCollectionDoc &doc, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnAdd();
    void OnRemove();
    void UpdateButtons();

    CDatabase *m_pDB;
    const ColumnTable &m_columns;
    QVector<FilterPattern> m_patterns; // parallel to the list's rows

    QTreeWidget *m_pList;
    QRadioButton *m_pAnd;
    QRadioButton *m_pOr;
    QPushButton *m_pRemove;
};
