#pragma once

#include <QDialog>

class CCollectionDoc;
class CDatabase;
class CLookupUsageModel;
class CRowsRecorder;
class CSettings;
class QModelIndex;
class QTableView;
struct ListDescription;

// Maintains one lookup list: every active value with how many items use it (recycle bin
// included), Add, Edit (or a double click), Merge (two or more values into one; a rename to an
// existing name offers it too) and Delete (a soft delete: items keep the value). A merge also
// rewrites posts and tracks, so it has the recorder read them first.
class CListManagerDlg final : public QDialog
{
    Q_OBJECT
public:
    CListManagerDlg(CDatabase *db, const CSettings &settings, const ListDescription &list,
                    QWidget *parent = nullptr, CRowsRecorder *recorder = nullptr);

    // A Lists command: runs the manager of that list on the document's catalog. True when the
    // command was a Lists command, so the caller refreshes the list and then the tree.
    static bool ManageList(CCollectionDoc &doc, int commandId, QWidget *parent, CRowsRecorder &recorder);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Fill(qint32 selectId = -1);
    int SelectedRow() const;
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnMerge();
    void Merge(const QVector<qint32> &from, qint32 into);
    void EditRow(int row);

    CDatabase *m_pDB;
    const ListDescription &m_list;
    CLookupUsageModel *m_pModel;
    QTableView *m_pView;
    CRowsRecorder *m_pRecorder;
};
