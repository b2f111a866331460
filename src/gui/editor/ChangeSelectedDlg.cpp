/*
 * Gives several posts the same new values in one step. The dialog builds one row for each
 * changeable field, with an editor, a "set" box and a read function that turns the editor's
 * content into text; editing a field ticks its box. OK collects the ticked rows into one change
 * and applies it to all the posts, and the function at the end wraps this in a recorder, so that
 * the change becomes one undo step.
 */
#include "editor/ChangeSelectedDlg.h"

#include "editor/AutoCompleteCombo.h"
#include "editor/DateField.h"
#include "document/CollectionDoc.h"
#include "storage/CatalogDate.h"
#include "undo/RowsStep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QStringList ActiveNames(CDatabase *db, const LookupTable &table)
{
    QVector<LookupValue> values;
    FillLookupCombo(db, table, false, values);
    QStringList names;
    // The names alone are enough, as a lookup field is handed on by its text and not by an id.
    for (const LookupValue &value : std::as_const(values))
        names << value.name;
    return names;
}

} // namespace

CChangeSelectedDlg::CChangeSelectedDlg(CDatabase *db, const QVector<qint32> &ids, QWidget *parent)
    : QDialog(parent), m_pDB(db), m_ids(ids)
{
    setObjectName(QStringLiteral("changeSelected"));
    setWindowTitle(tr("Change Selected Posts"));
    auto *layout = new QVBoxLayout(this);
    auto *explanation = new QLabel(tr("Every field whose \"set\" box is ticked is given to all %n selected post(s). "
                                      "Notes are added to each post's notes.",
                                      nullptr, int(ids.size())));
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);

    // Each row keeps a pointer to its field, so the list returned here must outlive the dialog.
    for (const ChangeableField &field : ChangeableFields()) {
        const QString name = QLatin1String(field.column);
        // The row starts without its box, which AddRow creates once the editor exists.
        Row row{&field, nullptr, {}};
        QWidget *editor = nullptr;
        switch (field.kind) {
        case ChangeableField::Lookup: {
            auto *combo = new CAutoCompleteCombo(this);
            combo->SetNames(ActiveNames(db, *field.table));
            combo->ShowName(QString());
            row.read = [combo](QString &value, QString &, QWidget *&) { value = combo->Text(); return true; };
            // Connected after the list is filled, since a signal now would find no row: SetBox
            // returns null until AddRow has run, and the result is used unchecked.
            connect(combo, &QComboBox::currentTextChanged, this, [this, name] { SetBox(name)->setChecked(true); });
            editor = combo;
            break;
        }
        case ChangeableField::YesNo: {
            auto *choice = new QComboBox(this);
            choice->addItems({tr("Yes"), tr("No")});
            row.read = [choice](QString &value, QString &, QWidget *&) {
                // Follows the order in which the items were added: index 0 is Yes.
                value = choice->currentIndex() == 0 ? QStringLiteral("1") : QStringLiteral("0");
                return true;
            };
            // activated also fires when the entry already shown is picked, so choosing Yes, which
            // shows at the start, ticks the box too.
            connect(choice, &QComboBox::activated, this, [this, name] { SetBox(name)->setChecked(true); });
            editor = choice;
            break;
        }
        case ChangeableField::Grade: {
            auto *grade = new QSpinBox(this);
            grade->setRange(0, 10);
            row.read = [grade](QString &value, QString &, QWidget *&) { value = QString::number(grade->value()); return true; };
            // This fires only when the number changes. The box starts at 0, so to give the posts
            // grade 0 the user ticks "set" by hand.
            connect(grade, &QSpinBox::valueChanged, this, [this, name] { SetBox(name)->setChecked(true); });
            editor = grade;
            break;
        }
        case ChangeableField::Date: {
            auto *date = new CDateField(QLatin1String(field.label), this);
            // The one reader that can fail: it then passes back the reason and the edit to focus,
            // and accept shows the one and focuses the other.
            row.read = [date](QString &value, QString &problem, QWidget *&where) {
                QDateTime read;
                FieldProblem found;
                if (!date->Read(read, found)) {
                    problem = found.text;
                    where = date->Edit();
                    return false;
                }
                // A zero date becomes an empty value; others are written as year, month and day,
                // such as 2024-03-05.
                value = CatalogDate::IsZero(read) ? QString() : read.date().toString(Qt::ISODate);
                return true;
            };
            connect(date->Edit(), &QLineEdit::textEdited, this, [this, name] { SetBox(name)->setChecked(true); });
            editor = date;
            break;
        }
        case ChangeableField::AppendedText: {
            auto *notes = new QPlainTextEdit(this);
            // Tab moves on to the next control instead of putting a tab character into the notes.
            notes->setTabChangesFocus(true);
            notes->setMaximumHeight(80);
            row.read = [notes](QString &value, QString &, QWidget *&) { value = notes->toPlainText(); return true; };
            connect(notes, &QPlainTextEdit::textChanged, this, [this, name] { SetBox(name)->setChecked(true); });
            editor = notes;
            break;
        }
        }
        // The column's name also finds the editor; its box gets the same name with "Set" added.
        editor->setObjectName(name);
        // Must come before the grid is filled: AddRow appends the row, and m_rows.last() below
        // takes this field's new box from it.
        AddRow(field, editor, row);
        auto *label = new QLabel(field.kind == ChangeableField::AppendedText ? tr("Add to Notes:")
                                                                             : tr("%1:").arg(QLatin1String(field.label)));
        label->setBuddy(editor);
        // Read once, because adding the label already raises the count and would put the editor on
        // the next line.
        const int at = grid->rowCount();
        grid->addWidget(label, at, 0);
        grid->addWidget(editor, at, 1);
        grid->addWidget(m_rows.last().set, at, 2);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CChangeSelectedDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CChangeSelectedDlg::reject);
    layout->addWidget(buttons);
}

// Completes a copy of the row with its "set" box and stores it. The tab order is set here so that
// the box follows its own editor.
void CChangeSelectedDlg::AddRow(const ChangeableField &field, QWidget *editor, const Row &row)
{
    Row added = row;
    added.set = new QCheckBox(tr("set"), this);
    added.set->setObjectName(QLatin1String(field.column) + QStringLiteral("Set"));
    added.set->setAccessibleName(tr("Set %1").arg(QLatin1String(field.label)));
    setTabOrder(editor, added.set);
    m_rows.append(added);
}

QCheckBox *CChangeSelectedDlg::SetBox(const QString &column) const
{
    for (const Row &row : m_rows) {
        if (column == QLatin1String(row.field->column))
            return row.set;
    }
    return nullptr;
}

// Collects the ticked fields and applies them together. Any failure returns before the base
// accept, so the dialog stays open with the entries as the user left them.
void CChangeSelectedDlg::accept()
{
    ItemChange change;
    for (const Row &row : std::as_const(m_rows)) {
        // An unticked field is not read at all, so an unreadable date in one does not hold up the
        // rest.
        if (!row.set->isChecked())
            continue;
        QString value;
        QString problem;
        QWidget *where = nullptr;
        // The first unreadable field ends the attempt before ApplyItemChange is called, so no post
        // has been touched.
        if (!row.read(value, problem, where)) {
            QMessageBox::warning(this, windowTitle(), problem);
            if (where)
                where->setFocus();
            return;
        }
        change.fields.append({QLatin1String(row.field->column), value});
    }
    QString error;
    const qint64 changed = ApplyItemChange(m_pDB, m_ids, change, &error);
    // A negative count is a failure; 0 is not, and closes the dialog with nothing for the caller
    // to record.
    if (changed < 0) {
        QMessageBox::warning(this, windowTitle(), tr("No post was changed.\n\n%1").arg(error));
        return;
    }
    // Set only after success, so a count from a failed attempt never reaches the caller.
    m_change = change;
    m_nChanged = changed;
    QDialog::accept();
}

// Returns true only when posts were changed, and then exactly one step has been pushed on the undo
// stack.
bool ChangeSelectedPosts(CCollectionDoc &doc, const QVector<qint32> &ids, QWidget *parent)
{
    if (!doc.GetDatabase() || ids.isEmpty())
        return false;
    // Created before the dialog can change a row and finished after it has, so the recorder spans
    // the whole change.
    CRowsRecorder recorder(doc.GetDatabase(), PostGroups(ids, false), false);
    CChangeSelectedDlg dialog(doc.GetDatabase(), ids, parent);
    // After a cancel, or when no post changed, the recorder is dropped unfinished and the undo
    // stack stays as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.ChangedCount() == 0)
        return false;
    doc.GetUndoStack().Push(recorder.Finish([](int count) { return PostsCommandName(QStringLiteral("Change"), count); }));
    return true;
}
