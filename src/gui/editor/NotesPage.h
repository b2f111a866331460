#pragma once

#include <QWidget>

class QPlainTextEdit;

// The item's notes: one multi-line text that fills the page.
class CNotesPage final : public QWidget
{
    Q_OBJECT

public:
    explicit CNotesPage(QWidget *parent = nullptr);

    QString Notes() const;
    void SetNotes(const QString &notes);

private:
    QPlainTextEdit *m_pNotes;
};
