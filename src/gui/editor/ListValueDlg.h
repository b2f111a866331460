#pragma once

#include <QDialog>

class CDatabase;
class QLineEdit;
struct ListDescription;

// Edits one value of a lookup list: a new one (id -1) or a rename. OK with an empty value does
// nothing. Renaming to the name of another active value asks to merge into it: Yes ends the
// dialog with OK and MergeInto() names that value (nothing is stored here); No keeps it open.
// Otherwise the name is stored and the dialog ends with OK.
class CListValueDlg final : public QDialog
{
    Q_OBJECT
public:
    CListValueDlg(CDatabase *db, const ListDescription &list, qint32 id, qint64 used, QWidget *parent = nullptr);

    // The stored value's id (the new id for an added value), -1 when nothing was stored.
    qint32 SavedId() const { return m_nSavedId; }

    // The value the user chose to merge into, -1 when none.
    qint32 MergeInto() const { return m_nMergeInto; }

    void accept() override;

private:
    CDatabase *m_pDB;
    const ListDescription &m_list;
    qint32 m_nId;
    qint32 m_nSavedId = -1;
    qint32 m_nMergeInto = -1;
    QLineEdit *m_pValue;
};
