/*
 * Edits the owner's side of an item: where it is kept, its condition, worth, purchase and loan.
 * Most combos and edits are bound to a MusicItem field when they are created, and loading, saving
 * and resetting then loop over these bindings. The loan controls are handled by hand because the
 * "On Loan" box decides whether they count. Reading checks the dates and amounts before most of
 * the item is written.
 */
#include "MusicPersonalPage.h"

#include "AutoCompleteCombo.h"
#include "DateField.h"
#include "EditorWidgets.h"
#include "SplitDateEdit.h"
#include "storage/CatalogDate.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSlider>

namespace {

// The name is passed apart from the label, which carries an "&" for the shortcut and a colon.
CDateField *AddDateField(QFormLayout *form, const QString &label, const QString &name, const char *objectName,
                         QWidget *parent)
{
    auto *field = new CDateField(name, parent);
    field->setObjectName(QLatin1String(objectName));
    EditorWidgets::AddLabelledRow(form, label, field);
    return field;
}

} // namespace

CMusicPersonalPage::CMusicPersonalPage(QWidget *parent) : QWidget(parent)
{
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    // A combo made through this helper is registered in m_lookups, so filling, loading, saving and
    // resetting cover it without further code. addEdit does the same with m_texts.
    auto addCombo = [this](QFormLayout *form, const QString &label, const char *name,
                           const LookupTable *table, QString MusicItem::*field) {
        return LookupBindings::AddCombo(m_lookups, form, label, name, table, field, this);
    };
    auto addEdit = [this](QFormLayout *form, const QString &label, const char *name,
                          QString MusicItem::*field) {
        return LookupBindings::AddEdit(m_texts, form, label, name, field, this);
    };

    setFocusProxy(addCombo(left, tr("&Location:"), "location", &Lookups::Locations, &MusicItem::locationName));
    addCombo(left, tr("Cond&ition:"), "condition", &Lookups::Conditions, &MusicItem::conditionName);
    m_pNumber = EditorWidgets::AddDigitsEdit(left, tr("Nu&mber:"), "number", this);
    // The two amounts are bound like the other edits but also kept as members, because SaveItem
    // has to check them one by one.
    m_pValue = addEdit(left, tr("Current &Value:"), "value", &MusicItem::value);
    m_pPurchasePrice = addEdit(left, tr("&Purchase Price:"), "purchasePrice", &MusicItem::purchasePrice);
    addEdit(left, tr("&URL:"), "url", &MusicItem::url);
    m_pGrade = EditorWidgets::AddGradeSlider(left, tr("&Grade:"), 0, this);

    m_pPurchaseDate = new CSplitDateEdit(tr("Purchase Date"), this);
    m_pPurchaseDate->setObjectName(QStringLiteral("purchaseDate"));
    EditorWidgets::AddLabelledRow(right, tr("Purchase &Date:"), m_pPurchaseDate);
    addCombo(right, tr("Purchased &From:"), "purchasedFrom", &Lookups::PurchasedFrom, &MusicItem::purchasedFromName);
    m_pOnLoan = new QCheckBox(tr("&On Loan"), this);
    m_pOnLoan->setObjectName(QStringLiteral("onLoan"));
    right->addRow(QString(), m_pOnLoan);
    // Left out of m_lookups because its text is saved only while the item is on loan; each method
    // therefore has to treat it separately.
    m_pBorrower = EditorWidgets::AddCombo(right, tr("On Loan &To:"), "onLoanTo", this);
    m_pLoanDate = AddDateField(right, tr("Loan D&ate:"), tr("Loan Date"), "loanDate", this);
    m_pReturnDate = AddDateField(right, tr("&Return Date:"), tr("Return Date"), "returnDate", this);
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
    m_pLoanDate->SetDate(item.loanDate);
    m_pReturnDate->SetDate(item.returnDate);
    m_pPurchaseDate->Load(item.purchaseDate);
    // Being on loan is derived from the borrower: a stored name ticks the box, an empty one clears
    // it.
    m_pOnLoan->setChecked(!item.personName.isEmpty());
    // Needed although toggled is connected: setChecked sends no signal when the state stays the
    // same.
    UpdateLoanControls();
}

bool CMusicPersonalPage::SaveItem(MusicItem &item, FieldProblem &problem) const
{
    QString value;
    QString purchasePrice;
    // Stops at the first bad field, so problem describes that one. The purchase date goes straight
    // into item, so after False the caller must discard the item, as CMusicItemDlg does.
    if (!m_pPurchaseDate->Read(item.purchaseDate, problem)
        || !EditorWidgets::ReadAmount(m_pValue, tr("Current Value"), value, problem)
        || !EditorWidgets::ReadAmount(m_pPurchasePrice, tr("Purchase Price"), purchasePrice, problem))
        return false;
    // Both dates start as zero and are read only for a loan, so an unfinished date in a disabled
    // field cannot block the save.
    QDateTime loanDate = CatalogDate::Zero();
    QDateTime returnDate = loanDate;
    if (m_pOnLoan->isChecked()) {
        if (!m_pLoanDate->Read(loanDate, problem) || !m_pReturnDate->Read(returnDate, problem))
            return false;
    }
    item.number = EditorWidgets::DigitsValue(m_pNumber->text());
    item.grade = m_pGrade->value();
    for (const auto &b : m_lookups)
        item.*b.field = b.combo->Text();
    for (const auto &b : m_texts)
        item.*b.field = b.edit->text();
    // Must follow the loop over m_texts, which has just put the raw text of both amounts into the
    // item; these lines replace it with the results of ReadAmount.
    item.value = value;
    item.purchasePrice = purchasePrice;
    // Not on loan: no borrower and no loan dates.
    item.personName = m_pOnLoan->isChecked() ? m_pBorrower->Text() : QString();
    item.loanDate = loanDate;
    item.returnDate = returnDate;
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
    m_pLoanDate->SetDate(CatalogDate::Zero());
    m_pReturnDate->SetDate(CatalogDate::Zero());
    m_pPurchaseDate->Clear();
    m_pOnLoan->setChecked(false);
    UpdateLoanControls();
}

// Only enables or disables. The contents stay, so ticking the box again brings back the borrower
// and dates typed before; SaveItem is what drops them.
void CMusicPersonalPage::UpdateLoanControls()
{
    const bool onLoan = m_pOnLoan->isChecked();
    m_pBorrower->setEnabled(onLoan);
    m_pLoanDate->setEnabled(onLoan);
    m_pReturnDate->setEnabled(onLoan);
}
