#include "AutoCompleteCombo.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

CAutoCompleteCombo::CAutoCompleteCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // the completion below replaces Qt's own
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, &CAutoCompleteCombo::OnEditUpdate);
}

void CAutoCompleteCombo::SetNames(QStringList names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    const QString text = currentText();
    clear();
    addItems(names);
    setEditText(text);
}

void CAutoCompleteCombo::ShowName(const QString &name)
{
    const int index = name.isEmpty() ? -1 : findText(name, Qt::MatchFixedString);
    if (index >= 0)
        setCurrentIndex(index);
    else
        setEditText(name);
}

void CAutoCompleteCombo::SelectOrAdd(const QString &text)
{
    int index = findText(text, Qt::MatchStartsWith);
    if (index < 0) {
        addItem(text);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

bool CAutoCompleteCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        m_bComplete = key != Qt::Key_Delete && key != Qt::Key_Backspace;
    }
    return QComboBox::eventFilter(watched, event);
}

void CAutoCompleteCombo::OnEditUpdate()
{
    if (!m_bComplete)
        return;
    QLineEdit *edit = lineEdit();
    const QString typed = edit->text();
    const int len = typed.size();
    const int selStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int selEnd = edit->hasSelectedText() ? edit->selectionEnd() : selStart;

    const int index = typed.isEmpty() ? -1 : findText(typed, Qt::MatchStartsWith);
    if (index >= 0) {
        setCurrentIndex(index);
        edit->setText(itemText(index));
    } else {
        edit->setText(typed);
    }

    if (selEnd >= len)
        edit->setSelection(len, edit->text().size() - len);
    else
        edit->setSelection(selStart, selEnd - selStart);
}
