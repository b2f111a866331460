#include "EditorWidgets.h"

#include "AutoCompleteCombo.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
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

// "Name|*.a;*.b||" as QFileDialog name filters: "Name (*.a *.b)".
QStringList NameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (int i = 0; i + 1 < parts.size(); i += 2)
        result << QStringLiteral("%1 (%2)").arg(parts.at(i), QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return result;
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
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(NameFilters(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace EditorWidgets
