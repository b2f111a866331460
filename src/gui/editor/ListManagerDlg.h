#pragma once

#include <QDialog>

class CCollectionDoc;
class CDatabase;
class CLookupUsageModel;
class CSettings;
class QModelIndex;
class QTableView;
struct ListDescription;

// Maintains one lookup list: every active value with how many items use it (recycle bin
// included), Add, Edit (or a double click) and Delete (a soft delete: items keep the value).
class CListManagerDlg final : public QDialog
{
    Q_OBJECT
public:
    CListManagerDlg(CDatabase *db, const CSettings &settings, const ListDescription &list,
                    QWidget *parent = nullptr);

    // A Lists command: runs the manager of that list on the document's catalog. True when the
    // command was a Lists command, so the caller refreshes the list and then the tree.
    static bool ManageList(CCollectionDoc &doc, int commandId, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Fill(qint32 selectId = -1);
    int SelectedRow() const;
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void EditRow(int row);

    CDatabase *m_pDB;
    const ListDescription &m_list;
    CLookupUsageModel *m_pModel;
    QTableView *m_pView;
};
