/*
 * Builds form rows for editor pages and turns field text back into values. AddCombo, AddEdit and
 * AddDigitsEdit go through AddRow, which names a control and appends it, while AddLabelledRow
 * serves rows made of several widgets and makes the mnemonic work there. DigitsValue and
 * ReadAmount are the reading side: the first maps bad text to 0, the second reports it through a
 * FieldProblem or asks the user to settle two possible readings. No state is kept between calls.
 */
#include "EditorWidgets.h"

#include "AutoCompleteCombo.h"
#include "storage/DecimalText.h"
#include "support/FileOpenDialog.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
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

void AddLabelledRow(QFormLayout *form, const QString &label, QWidget *field)
{
    // A label's mnemonic passes over a buddy that takes no focus itself, as a row container does.
    QWidget *target = field;
    // Follows the chain to its end: for the grade row it steps from the container to the slider,
    // which has no proxy.
    while (target->focusProxy())
        target = target->focusProxy();
    auto *caption = new QLabel(label);
    caption->setBuddy(target);
    form->addRow(caption, field);
}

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
    // Nine digits at most, so 999999999 is the largest number that can be typed, and it fits an
    // int. The edit owns the validator. Text set by setText is not checked against it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edit));
    return edit;
}

QSlider *AddGradeSlider(QFormLayout *form, const QString &label, int minimum, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *slider = new QSlider(Qt::Horizontal, row);
    slider->setObjectName(QStringLiteral("grade"));
    slider->setRange(minimum, 10);
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    // The slider's signal is connected only below, so the label has to be given its first number
    // here.
    auto *number = new QLabel(QString::number(minimum), row);
    number->setObjectName(QStringLiteral("gradeValue"));
    // Room for "10", the widest number, keeps the slider from changing width between 9 and 10.
    number->setMinimumWidth(number->fontMetrics().horizontalAdvance(QStringLiteral("10")) + 4);
    QObject::connect(slider, &QSlider::valueChanged, number, [number](int value) { number->setNum(value); });
    layout->addWidget(slider, 1);
    layout->addWidget(number);
    row->setFocusProxy(slider);
    AddLabelledRow(form, label, row);
    return slider;
}

int DigitsValue(const QString &text)
{
    bool ok = false;
    const uint value = text.trimmed().toUInt(&ok);
    // "4000000000" parses as unsigned but exceeds INT_MAX, so it gives 0, as "-5" and an empty
    // text do.
    return ok && value <= uint(INT_MAX) ? int(value) : 0;
}

bool ReadAmount(const QLineEdit *edit, const QString &name, QString &amount, FieldProblem &problem)
{
    const QString text = edit->text().trimmed();
    const DecimalReading reading = ReadDecimalText(text);
    // Set before the switch so that each way out names the field; the const_cast is needed because
    // FieldProblem holds a plain widget pointer.
    problem.field = const_cast<QLineEdit *>(edit);
    switch (reading.kind) {
    case DecimalReading::Empty:
        amount.clear();
        return true;
    case DecimalReading::Number:
        amount = reading.number;
        return true;
    case DecimalReading::Unreadable:
        problem.text = QCoreApplication::translate("EditorWidgets",
                                                   "%1: \"%2\" is not an amount. Please enter a number such as 12.50 "
                                                   "or 12,50, without a currency sign.")
                           .arg(name, text);
        return false;
    case DecimalReading::Ambiguous:
        break;
    }
    // "1,234" is a thousand and more in one country and one and a bit in another: ask.
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("EditorWidgets", "Calyx Music"),
                    QCoreApplication::translate("EditorWidgets", "%1: \"%2\" can be read as %3 or as %4. Which do you mean?")
                        .arg(name, text, reading.number, reading.decimalForm),
                    QMessageBox::Cancel, problem.field);
    QPushButton *thousands = box.addButton(reading.number, QMessageBox::AcceptRole);
    QPushButton *decimals = box.addButton(reading.decimalForm, QMessageBox::AcceptRole);
    // For "1,234" the mark is a comma: a locale that groups with commas gets the thousands reading
    // as default, one that groups with points the decimal one.
    const bool localeGroups = edit->locale().groupSeparator() == QString(reading.mark);
    box.setDefaultButton(localeGroups ? thousands : decimals);
    box.exec();
    // Cancel or Escape matches neither button, so amount and problem.text stay as they were.
    if (box.clickedButton() == thousands)
        amount = reading.number;
    else if (box.clickedButton() == decimals)
        amount = reading.decimalForm;
    else
        return false;
    return true;
}

QString ChooseExistingFile(QWidget *parent, const QString &filter)
{
    CFileOpenDialog dialog(true, QString(), QString(),
                           CFileOpenDialog::FileMustExist | CFileOpenDialog::HideReadOnly, filter, parent);
    return dialog.DoModal() ? dialog.GetPathName() : QString();
}

} // namespace EditorWidgets
