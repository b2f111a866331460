#include "EditorWidgets.h"

#include "AutoCompleteCombo.h"
#include "support/FileOpenDialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace EditorWidgets {

namespace {

template <typename Control>
Control *AddRow(QFormLayout *form, const QString &label, const char *name, Control *control)
{
    control->setObjectName(QLatin1String(name));
    form->addRow(label, control);
    return control;
}

} // namespace

CAutoCompleteCombo *AddCombo(QFormLayout *form, const QString &label, const char *name, QWidget *parent)
{
    return AddRow(form, label, name, new CAutoCompleteCombo(parent));
}

QLineEdit *AddEdit(QFormLayout *form, const QString &label, const char *name, QWidget *parent)
{
    return AddRow(form, label, name, new QLineEdit(parent));
}

QLineEdit *AddDigitsEdit(QFormLayout *form, const QString &label, const char *name, QWidget *parent)
{
    auto *edit = AddEdit(form, label, name, parent);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edit));
    return edit;
}

int DigitsValue(const QString &text)
{
    bool ok = false;
    const uint value = text.trimmed().toUInt(&ok);
    return ok && value <= uint(INT_MAX) ? int(value) : 0;
}

QString ChooseExistingFile(QWidget *parent, const QString &filter)
{
    CFileOpenDialog dialog(true, QString(), QString(),
                           CFileOpenDialog::FileMustExist | CFileOpenDialog::HideReadOnly, filter, parent);
    return dialog.DoModal() ? dialog.GetPathName() : QString();
}

} // namespace EditorWidgets
