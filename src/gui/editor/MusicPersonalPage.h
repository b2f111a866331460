#pragma once

#include "LookupBinding.h"
#include "storage/MusicItem.h"

#include <QWidget>

class CAutoCompleteCombo;
class CDateField;
class CSplitDateEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;
struct FieldProblem;

// The owner's facts about the copy: where it is kept, its condition, number, value, price,
// purchase, web address and grade, and the loan (to whom, since when, until when).
class CMusicPersonalPage final : public QWidget
{
    Q_OBJECT

public:
    explicit CMusicPersonalPage(QWidget *parent = nullptr);

    void FillLookups(const LookupNames &names);
    void LoadItem(const MusicItem &item);
    // False, with the reason and the field, when a date does not exist or an amount cannot be
    // read.
    bool SaveItem(MusicItem &item, FieldProblem &problem) const;
    void Reset();
    // Enables the loan controls exactly while "On Loan" is checked.
    void UpdateLoanControls();

private:
    QVector<LookupBinding<MusicItem>> m_lookups;
    QVector<TextBinding<QLineEdit, MusicItem>> m_texts;
    CAutoCompleteCombo *m_pBorrower;
    QLineEdit *m_pNumber;
    QLineEdit *m_pValue;
    QLineEdit *m_pPurchasePrice;
    QSlider *m_pGrade;
    CSplitDateEdit *m_pPurchaseDate;
    QCheckBox *m_pOnLoan;
    CDateField *m_pLoanDate;
    CDateField *m_pReturnDate;
};
