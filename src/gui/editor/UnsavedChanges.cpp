#include "UnsavedChanges.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

// The fields in root's own window: a window it holds (the manual that F1 opens over it) has
// fields of its own, which are no part of the post.
template <class Field>
QList<Field *> OwnFields(const QWidget *root)
{
    QList<Field *> fields = root->findChildren<Field *>();
    fields.removeIf([root](const Field *field) { return field->window() != root->window(); });
    return fields;
}

} // namespace

CFieldSnapshot CFieldSnapshot::Of(const QWidget *root)
{
    CFieldSnapshot snapshot;
    QStringList &values = snapshot.m_values;
    // An editable combo's text is its line edit's; spin boxes and date edits have one too.
    for (const QLineEdit *edit : OwnFields<QLineEdit>(root))
        values << edit->text();
    for (const QPlainTextEdit *edit : OwnFields<QPlainTextEdit>(root))
        values << edit->toPlainText();
    for (const QAbstractButton *button : OwnFields<QAbstractButton>(root)) {
        if (button->isCheckable())
            values << QString::number(button->isChecked());
    }
    for (const QAbstractSlider *slider : OwnFields<QAbstractSlider>(root)) {
        if (!qobject_cast<const QScrollBar *>(slider)) // scrolling changes nothing
            values << QString::number(slider->value());
    }
    for (const QComboBox *combo : OwnFields<QComboBox>(root)) {
        if (!combo->isEditable())
            values << QString::number(combo->currentIndex());
    }
    return snapshot;
}

bool AskDiscardChanges(QWidget *parent, const QString &question)
{
    QMessageBox box(QMessageBox::Question, QObject::tr("Calyx Music"), question, QMessageBox::NoButton, parent);
    QPushButton *discard = box.addButton(QObject::tr("Discard"), QMessageBox::DestructiveRole);
    QPushButton *keep = box.addButton(QObject::tr("Keep Editing"), QMessageBox::RejectRole);
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == discard;
}
