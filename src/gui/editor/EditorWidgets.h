#pragma once

#include <QString>

class CAutoCompleteCombo;
class QFormLayout;
class QLineEdit;
class QSlider;
class QWidget;

// Why a page's fields cannot be saved, and the field to put the focus in.
struct FieldProblem
{
    QString text;
    QWidget *field = nullptr;
};

// Small builders shared by the item and track editor pages.
namespace EditorWidgets {

// Appends a labelled row to a form. The label's buddy is the control that takes the focus for the
// row (the end of its focus proxies), so the label's mnemonic reaches a row made of several controls.
void AddLabelledRow(QFormLayout *form, const QString &label, QWidget *field);

// A labelled lookup combo, edit or digits-only edit appended to a form; the label is the field's
// buddy and the control carries the object name.
CAutoCompleteCombo *AddCombo(QFormLayout *form, const QString &label, const char *name, QWidget *parent);
QLineEdit *AddEdit(QFormLayout *form, const QString &label, const char *name, QWidget *parent);
QLineEdit *AddDigitsEdit(QFormLayout *form, const QString &label, const char *name, QWidget *parent);

// A grade slider from minimum to 10, a tick at every step, with its number shown beside it.
QSlider *AddGradeSlider(QFormLayout *form, const QString &label, int minimum, QWidget *parent);

// A digits-only edit's number; 0 when empty or not a number.
int DigitsValue(const QString &text);

// An amount field's text in the plain form the store reads exactly ("1234.5"), empty for an empty
// field. An unreadable text gives false with a message naming the field (name, without the
// colon) and the form expected; an ambiguous one ("1,234") is asked about, and Cancel gives false
// with no message. The field is the problem's field either way.
bool ReadAmount(const QLineEdit *edit, const QString &name, QString &amount, FieldProblem &problem);

// Asks for an existing file; filter is "Name|*.a;*.b||". Empty when cancelled.
QString ChooseExistingFile(QWidget *parent, const QString &filter);

} // namespace EditorWidgets
