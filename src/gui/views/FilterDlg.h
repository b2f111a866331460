#pragma once

#include "document/ColumnTable.h"
#include "storage/ItemFilter.h"

#include <QDialog>
#include <QVector>

class CDatabase;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
struct SearchField;

// "Apply filter": one field, one value picked, typed or ticked, matched whole or (text fields)
// as a part. OK always ends the dialog; a pattern results only from a complete, valid choice.
class CFilterDlg final : public QDialog
{
    Q_OBJECT
public:
    CFilterDlg(CDatabase *db, const ColumnTable &columns, QWidget *parent = nullptr);

    bool HasPattern() const { return m_bHasPattern; }
    const FilterPattern &Pattern() const { return m_pattern; }
    QString FieldDisplay() const { return m_strFieldDisplay; }
    QString ValueDisplay() const { return m_strValueDisplay; }

    void accept() override;

private:
    enum Mode { ModeNone = -1, ModeCombo = 0, ModeEdit = 1, ModeCheck = 2 };

    void FillFieldCombo(const ColumnTable &columns);
    void OnFieldChanged();
    void OnMatchChanged();
    const SearchField *SelectedField() const;
    QString EnteredValue() const;

    CDatabase *m_pDB;
    int m_nMode = ModeNone;
    QVector<const SearchField *> m_fields; // by field combo entry data
    QVector<ColumnInfo> m_columns;         // parallel to m_fields

    QComboBox *m_pFieldCombo;
    QStackedWidget *m_pValueStack;
    QComboBox *m_pValueCombo;
    QLineEdit *m_pValueEdit;
    QCheckBox *m_pInCollection;
    QRadioButton *m_pEquals;
    QRadioButton *m_pContains;

    bool m_bHasPattern = false;
    FilterPattern m_pattern;
    QString m_strFieldDisplay;
    QString m_strValueDisplay;
};
