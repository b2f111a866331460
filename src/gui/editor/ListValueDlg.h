#pragma once

#include <QDialog>

class CDatabase;
class QLineEdit;
struct ListDescription;

// Edits one value of a lookup list: a new one (id -1) or a rename. OK with an empty value does
// nothing; otherwise the name is stored and the dialog ends with OK.
class CListValueDlg final : public QDialog
{
    Q_OBJECT
public:
    CListValueDlg(CDatabase *db, const ListDescription &list, qint32 id, qint64 used, QWidget *parent = nullptr);

    // The stored value's id (the new id for an added value), -1 when nothing was stored.
    qint32 SavedId() const { return m_nSavedId; }

    void accept() override;

private:
    CDatabase *m_pDB;
    const ListDescription &m_list;
    qint32 m_nId;
    qint32 m_nSavedId = -1;
    QLineEdit *m_pValue;
};
