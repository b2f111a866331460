/*
 * Wraps one plain-text edit whose whole content is set and read as a string; Tab leaves the field
 * instead of entering a tab character.
 */
#include "NotesPage.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

CNotesPage::CNotesPage(QWidget *parent) : QWidget(parent), m_pNotes(new QPlainTextEdit(this))
{
    m_pNotes->setObjectName(QStringLiteral("notes"));
    m_pNotes->setTabChangesFocus(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pNotes);
    setFocusProxy(m_pNotes);
}

QString CNotesPage::Notes() const
{
    return m_pNotes->toPlainText();
}

void CNotesPage::SetNotes(const QString &notes)
{
    m_pNotes->setPlainText(notes);
}
