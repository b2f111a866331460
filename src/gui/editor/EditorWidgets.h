#pragma once

#include <QString>

class CAutoCompleteCombo;
class QFormLayout;
class QLineEdit;
class QWidget;

// Small builders shared by the item and track editor pages.
namespace EditorWidgets {

// A labelled lookup combo, edit or digits-only edit appended to a form; the label is the field's
// buddy and the control carries the object name.
CAutoCompleteCombo *AddCombo(QFormLayout *form, const QString &label, const char *name, QWidget *parent);
QLineEdit *AddEdit(QFormLayout *form, const QString &label, const char *name, QWidget *parent);
QLineEdit *AddDigitsEdit(QFormLayout *form, const QString &label, const char *name, QWidget *parent);

// A digits-only edit's number; 0 when empty or not a number.
int DigitsValue(const QString &text);

// Asks for an existing file; filter is "Name|*.a;*.b||". Empty when cancelled.
QString ChooseExistingFile(QWidget *parent, const QString &filter);

} // namespace EditorWidgets
