#include "MusicPersonalPage.h"

#include "AutoCompleteCombo.h"
#include "EditorWidgets.h"
#include "SplitDateEdit.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSlider>

namespace {

QDateTimeEdit *MakeDateEdit(const char *name, QWidget *parent)
{
    auto *edit = new QDateTimeEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    return edit;
}

} // namespace

CMusicPersonalPage::CMusicPersonalPage(QWidget *parent) : QWidget(parent)
{
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    auto addCombo = [this](QFormLayout *form, const QString &label, const char *name,
                           const LookupTable *table, QString MusicItem::*field) {
        return LookupBindings::AddCombo(m_lookups, form, label, name, table, field, this);
    };
    auto addEdit = [this](QFormLayout *form, const QString &label, const char *name,
                          QString MusicItem::*field) {
        LookupBindings::AddEdit(m_texts, form, label, name, field, this);
    };

    setFocusProxy(addCombo(left, tr("Location:"), "location", &Lookups::Locations, &MusicItem::locationName));
    addCombo(left, tr("Condition:"), "condition", &Lookups::Conditions, &MusicItem::conditionName);
    m_pNumber = EditorWidgets::AddDigitsEdit(left, tr("Number:"), "number", this);
    addEdit(left, tr("Current Value:"), "value", &MusicItem::value);
    addEdit(left, tr("Purchase Price:"), "purchasePrice", &MusicItem::purchasePrice);
    addEdit(left, tr("URL:"), "url", &MusicItem::url);
    m_pGrade = new QSlider(Qt::Horizontal, this);
    m_pGrade->setObjectName(QStringLiteral("grade"));
    m_pGrade->setRange(0, 10);
    m_pGrade->setPageStep(1);
    m_pGrade->setTickPosition(QSlider::TicksBelow);
    m_pGrade->setTickInterval(1);
    left->addRow(tr("Grade:"), m_pGrade);

    m_pPurchaseDate = new CSplitDateEdit(tr("Purchase Date"), this);
    m_pPurchaseDate->setObjectName(QStringLiteral("purchaseDate"));
    right->addRow(tr("Purchase Date:"), m_pPurchaseDate);
    addCombo(right, tr("Purchased From:"), "purchasedFrom", &Lookups::PurchasedFrom, &MusicItem::purchasedFromName);
    m_pOnLoan = new QCheckBox(tr("On Loan"), this);
    m_pOnLoan->setObjectName(QStringLiteral("onLoan"));
    right->addRow(QString(), m_pOnLoan);
    m_pBorrower = EditorWidgets::AddCombo(right, tr("On Loan To:"), "onLoanTo", this);
    m_pLoanDate = MakeDateEdit("loanDate", this);
    right->addRow(tr("Loan Date:"), m_pLoanDate);
    m_pReturnDate = MakeDateEdit("returnDate", this);
    right->addRow(tr("Return Date:"), m_pReturnDate);
    connect(m_pOnLoan, &QCheckBox::toggled, this, &CMusicPersonalPage::UpdateLoanControls);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(30);
    columns->addLayout(right, 1);
    auto *page = new QVBoxLayout(this);
    page->addLayout(columns);
    page->addStretch();

    Reset();
}

void CMusicPersonalPage::FillLookups(const LookupNames &names)
{
    LookupBindings::FillAll(m_lookups, names);
    LookupBindings::Fill(m_pBorrower, Lookups::Persons, names);
}

void CMusicPersonalPage::LoadItem(const MusicItem &item)
{
    m_pNumber->setText(QString::number(item.number));
    for (const auto &b : m_lookups)
        b.combo->ShowName(item.*b.field);
    m_pBorrower->ShowName(item.personName);
    m_pGrade->setValue(item.grade);
    for (const auto &b : m_texts)
        b.edit->setText(item.*b.field);
    m_pLoanDate->setDateTime(item.loanDate);
    m_pReturnDate->setDateTime(item.returnDate);
    m_pPurchaseDate->Load(item.purchaseDate);
    m_pOnLoan->setChecked(!item.personName.isEmpty());
    UpdateLoanControls();
}

bool CMusicPersonalPage::SaveItem(MusicItem &item, QString &problem) const
{
    if (!m_pPurchaseDate->Read(item.purchaseDate, problem))
        return false;
    item.number = EditorWidgets::DigitsValue(m_pNumber->text());
    item.grade = m_pGrade->value();
    for (const auto &b : m_lookups)
        item.*b.field = b.combo->Text();
    for (const auto &b : m_texts)
        item.*b.field = b.edit->text();
    if (m_pOnLoan->isChecked()) {
        item.personName = m_pBorrower->Text();
        item.loanDate = m_pLoanDate->dateTime();
        item.returnDate = m_pReturnDate->dateTime();
    } else {
        item.personName.clear(); // the loan dates keep the record's defaults (now)
    }
    return true;
}

void CMusicPersonalPage::Reset()
{
    m_pNumber->setText(QStringLiteral("0"));
    m_pGrade->setValue(0);
    for (const auto &b : m_lookups)
        b.combo->setEditText(QString());
    m_pBorrower->setEditText(QString());
    for (const auto &b : m_texts)
        b.edit->clear();
    const QDateTime now = QDateTime::currentDateTime();
    m_pLoanDate->setDateTime(now);
    m_pReturnDate->setDateTime(now);
    m_pPurchaseDate->ResetToYear(now.date().year());
    m_pOnLoan->setChecked(false);
    UpdateLoanControls();
}

void CMusicPersonalPage::UpdateLoanControls()
{
    const bool onLoan = m_pOnLoan->isChecked();
    m_pBorrower->setEnabled(onLoan);
    m_pLoanDate->setEnabled(onLoan);
    m_pReturnDate->setEnabled(onLoan);
}
