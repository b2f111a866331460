#pragma once

#include "LookupBinding.h"
#include "storage/MusicItem.h"

#include <QWidget>

class CAutoCompleteCombo;
class CSplitDateEdit;
class QCheckBox;
class QDateTimeEdit;
class QLineEdit;
class QSlider;

// The owner's facts about the copy: where it is kept, its condition, number, value, price,
// purchase, web address and grade, and the loan (to whom, since when, until when).
class CMusicPersonalPage final : public QWidget
{
    Q_OBJECT

public:
    explicit CMusicPersonalPage(QWidget *parent = nullptr);

    void FillLookups(const LookupNames &names);
    void LoadItem(const MusicItem &item);
    // False, with the reason, when the purchase date does not exist.
    bool SaveItem(MusicItem &item, QString &problem) const;
    void Reset();
    // Enables the loan controls exactly while "On Loan" is checked.
    void UpdateLoanControls();

private:
    QVector<LookupBinding<MusicItem>> m_lookups;
    QVector<TextBinding<QLineEdit, MusicItem>> m_texts;
    CAutoCompleteCombo *m_pBorrower;
    QLineEdit *m_pNumber;
    QSlider *m_pGrade;
    CSplitDateEdit *m_pPurchaseDate;
    QCheckBox *m_pOnLoan;
    QDateTimeEdit *m_pLoanDate;
    QDateTimeEdit *m_pReturnDate;
};
