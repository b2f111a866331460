/*
 * Lets the user pick a field, a value and a way to match, and turns them into m_pattern. The field
 * drives the rest: OnFieldChanged sets m_nMode, brings up the page of the value stack that goes
 * with it and allows or forbids Contains, and OnMatchChanged then makes the value combo typed or
 * list-only. On OK, accept reads the value through EnteredValue. OK closes the dialog even without
 * a usable filter, and m_bHasPattern tells the two cases apart.
 */
#include "views/FilterDlg.h"

#include "storage/Collation.h"
#include "storage/Lookups.h"
#include "views/SearchFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The value stack's pages, in the order they are added.
enum Page { PageNone, PageCombo, PageEdit, PageCheck };

// Strictly less, as std::sort requires: names that compare equal give false both ways.
bool LessByName(const QString &a, const QString &b)
{
    return Collation::Compare(a, b) < 0;
}

} // namespace

CFilterDlg::CFilterDlg(CDatabase *db, const ColumnTable &columns, QWidget *parent)
    : QDialog(parent), m_pDB(db)
{
    setWindowTitle(tr("Apply filter"));

    m_pFieldCombo = new QComboBox(this);
    m_pFieldCombo->setObjectName(QStringLiteral("fieldCombo"));

    m_pValueCombo = new QComboBox;
    m_pValueCombo->setObjectName(QStringLiteral("valueCombo"));
    m_pValueCombo->setInsertPolicy(QComboBox::NoInsert); // a typed part is not a new list value
    m_pValueEdit = new QLineEdit;
    m_pValueEdit->setObjectName(QStringLiteral("valueEdit"));
    m_pInCollection = new QCheckBox(tr("In &Collection"));
    m_pInCollection->setObjectName(QStringLiteral("inCollectionCheck"));
    m_pValueStack = new QStackedWidget(this);
    // The pages must be added in the order of the Page enum, whose values are used as stack
    // indexes. This blank one is PageNone.
    m_pValueStack->addWidget(new QWidget);
    m_pValueStack->addWidget(m_pValueCombo);
    m_pValueStack->addWidget(m_pValueEdit);
    m_pValueStack->addWidget(m_pInCollection);
    m_pValueStack->setFixedHeight(m_pValueCombo->sizeHint().height());

    m_pEquals = new QRadioButton(tr("&Equals"));
    m_pEquals->setObjectName(QStringLiteral("equalsRadio"));
    m_pEquals->setToolTip(tr("The whole value must match"));
    m_pEquals->setChecked(true);
    m_pContains = new QRadioButton(tr("Con&tains"));
    m_pContains->setObjectName(QStringLiteral("containsRadio"));
    m_pContains->setToolTip(tr("The value must contain the text, in any letter case"));
    auto *matchRow = new QHBoxLayout;
    matchRow->addWidget(m_pEquals);
    matchRow->addWidget(m_pContains);
    matchRow->addStretch();

    auto *form = new QFormLayout;
    auto *fieldLabel = new QLabel(tr("&Field:"));
    fieldLabel->setBuddy(m_pFieldCombo);
    form->addRow(fieldLabel, m_pFieldCombo);
    auto *valueLabel = new QLabel(tr("&Value:"));
    valueLabel->setBuddy(m_pValueStack);
    form->addRow(valueLabel, m_pValueStack);
    form->addRow(tr("Match:"), matchRow);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFilterDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CFilterDlg::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(360);

    // Filled before the signal is connected, so adding entries does not run OnFieldChanged; the
    // call at the end sets the starting state once.
    FillFieldCombo(columns);
    connect(m_pFieldCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &CFilterDlg::OnFieldChanged);
    // One button is enough to watch: the two exclude each other, so choosing Equals also toggles
    // Contains off.
    connect(m_pContains, &QRadioButton::toggled, this, &CFilterDlg::OnMatchChanged);
    OnFieldChanged();
}

void CFilterDlg::FillFieldCombo(const ColumnTable &columns)
{
    // Entry data is the index into m_fields; the first entry carries none.
    QVector<int> order;
    for (const SearchField *field = SearchFields::Begin(); field != SearchFields::End(); ++field) {
        // A field whose column is not in the table is not offered.
        const int column = columns.IndexOfMask(field->Mask());
        if (column < 0)
            continue;
        // m_fields and m_columns grow together, so one index serves both. Only order is sorted: if
        // the field at 0 sorts after the field at 1, order becomes 1, 0 and each entry still
        // carries its own index.
        order.append(m_fields.size());
        m_fields.append(field);
        m_columns.append(ColumnInfo::FromEntry(columns.At(column)));
    }
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return LessByName(m_fields[a]->Text(), m_fields[b]->Text()); });
    m_pFieldCombo->addItem(tr("(Select Here...)"));
    for (int index : order)
        m_pFieldCombo->addItem(m_fields[index]->Text(), index);
    m_pFieldCombo->setCurrentIndex(0);
}

const SearchField *CFilterDlg::SelectedField() const
{
    bool ok = false;
    // The flag is needed because 0 is a valid index too; the "(Select Here...)" entry has no data,
    // so its conversion fails and gives null.
    const int index = m_pFieldCombo->currentData().toInt(&ok);
    return ok ? m_fields.at(index) : nullptr;
}

void CFilterDlg::OnFieldChanged()
{
    const SearchField *field = SelectedField();
    if (!field) {
        m_nMode = ModeNone;
        m_pValueStack->setCurrentIndex(PageNone);
    } else if (field->input == SearchInput::ValueCombo) {
        m_nMode = ModeCombo;
        m_pValueStack->setCurrentIndex(PageCombo);
        // Reloaded at each change to a list field, so no values of the previous field stay behind;
        // a typed text goes with them.
        m_pValueCombo->clear();
        QVector<LookupValue> values;
        FillLookupCombo(m_pDB, *field->lookup, false, values);
        std::sort(values.begin(), values.end(),
                  [](const LookupValue &a, const LookupValue &b) { return LessByName(a.name, b.name); });
        for (const LookupValue &value : values)
            m_pValueCombo->addItem(value.name, value.id);
        if (m_pValueCombo->count() > 0)
            m_pValueCombo->setCurrentIndex(0);
    } else if (field->input == SearchInput::Edit) {
        m_nMode = ModeEdit; // the edit keeps its text
        m_pValueStack->setCurrentIndex(PageEdit);
    } else {
        m_nMode = ModeCheck;
        m_pValueStack->setCurrentIndex(PageCheck);
    }
    // Only text can be matched by a part of it.
    const bool text = field && field->literal == SearchLiteral::Quoted;
    // Goes back to Equals before the buttons are disabled; otherwise a number field chosen while
    // Contains was on would keep a mode the user could not change.
    if (!text)
        m_pEquals->setChecked(true);
    m_pEquals->setEnabled(text);
    m_pContains->setEnabled(text);
    // Called outright, because the toggled signal comes only when Contains really changed.
    OnMatchChanged();
}

void CFilterDlg::OnMatchChanged()
{
    // A part of a list value is typed, so the value combo takes text then.
    const bool contains = m_pContains->isChecked();
    if (m_pValueCombo->isEditable() != contains) {
        // The chosen list value becomes the text to edit, so "Rock Music" can be cut down to
        // "Rock". Back on Equals, the typed text no longer counts and the combo's current entry
        // does.
        const QString text = m_pValueCombo->currentText();
        m_pValueCombo->setEditable(contains);
        if (contains) {
            // Qt's inline completion would turn the typed part into a whole list value.
            m_pValueCombo->setCompleter(nullptr);
            m_pValueCombo->setEditText(text);
        }
    }
}

QString CFilterDlg::EnteredValue() const
{
    switch (m_nMode) {
    case ModeCombo:
        return m_pValueCombo->currentText();
    case ModeEdit:
        return m_pValueEdit->text();
    case ModeCheck:
        // Both states give a text, so an unticked box filters for FALSE and is not taken for a
        // missing value in accept.
        return m_pInCollection->isChecked() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default:
        return QString();
    }
}

void CFilterDlg::accept()
{
    // Cleared first, so a dialog used again does not report the pattern of an earlier run.
    m_bHasPattern = false;
    const SearchField *field = SelectedField();
    const QString value = EnteredValue();
    // Text and check box values only have to be non-empty; a number field must also pass
    // IsDecimalNumber.
    const bool valid = field && !value.isEmpty()
        && (field->literal != SearchLiteral::Number || SearchFields::IsDecimalNumber(value));
    if (valid) {
        // A valid field means the current entry carries an index, the same one SelectedField used
        // for m_fields.
        const ColumnInfo &column = m_columns.at(m_pFieldCombo->currentData().toInt());
        m_pattern.column = column.field;
        m_pattern.value = value;
        m_pattern.mode = m_pContains->isChecked() ? MatchMode::Contains : MatchMode::Equals;
        m_strFieldDisplay = column.title;
        m_strValueDisplay = value;
        m_bHasPattern = true;
    }
    QDialog::accept();
}
