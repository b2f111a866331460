#include "UnsavedChanges.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

CFieldSnapshot CFieldSnapshot::Of(const QWidget *root)
{
    CFieldSnapshot snapshot;
    QStringList &values = snapshot.m_values;
    // An editable combo's text is its line edit's; spin boxes and date edits have one too.
    for (const QLineEdit *edit : root->findChildren<QLineEdit *>())
        values << edit->text();
    for (const QPlainTextEdit *edit : root->findChildren<QPlainTextEdit *>())
        values << edit->toPlainText();
    for (const QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->isCheckable())
            values << QString::number(button->isChecked());
    }
    for (const QAbstractSlider *slider : root->findChildren<QAbstractSlider *>()) {
        if (!qobject_cast<const QScrollBar *>(slider)) // scrolling changes nothing
            values << QString::number(slider->value());
    }
    for (const QComboBox *combo : root->findChildren<QComboBox *>()) {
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
