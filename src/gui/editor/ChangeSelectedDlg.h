#pragma once

#include "storage/ItemChange.h"

#include <QDialog>
#include <QVector>
#include <functional>

class CCollectionDoc;
class CDatabase;
class QCheckBox;

// Edit > "Change Selected Posts...": the fields that make sense for many posts at once, each with
// a "set" box; OK gives every chosen post the values of the ticked fields in one transaction. A
// value that cannot be read is refused with the field named, and nothing is changed.
class CChangeSelectedDlg final : public QDialog
{
    Q_OBJECT

public:
    CChangeSelectedDlg(CDatabase *db, const QVector<qint32> &ids, QWidget *parent = nullptr);

    // The change made by the last OK.
    const ItemChange &Change() const { return m_change; }
    qint64 ChangedCount() const { return m_nChanged; }
    // The "set" box of a field, by its column (`location_name`).
    QCheckBox *SetBox(const QString &column) const;

    void accept() override;

private:
    struct Row
    {
        const ChangeableField *field;
        QCheckBox *set;
        std::function<bool(QString &value, QString &problem, QWidget *&where)> read;
    };
    void AddRow(const ChangeableField &field, QWidget *editor, const Row &row);

    CDatabase *m_pDB;
    QVector<qint32> m_ids;
    QVector<Row> m_rows;
    ItemChange m_change;
    qint64 m_nChanged = 0;
};

// Opens the dialog for the posts; true when it changed them.
bool ChangeSelectedPosts(CCollectionDoc &doc, const QVector<qint32> &ids, QWidget *parent);
