#pragma once

#include <QStringList>

class QWidget;

// What the fields of a window hold (texts, checks, slider and list positions), taken when the
// window shows a post and again when it is to close: a difference means unsaved changes. Reads
// the controls only, so it never asks anything about what is typed.
class CFieldSnapshot
{
public:
    static CFieldSnapshot Of(const QWidget *root);
    bool operator==(const CFieldSnapshot &other) const { return m_values == other.m_values; }
    bool operator!=(const CFieldSnapshot &other) const { return !(*this == other); }

private:
    QStringList m_values;
};

// Asks the question with "Discard" and "Keep Editing" (the default, also for Escape); true for
// Discard.
bool AskDiscardChanges(QWidget *parent, const QString &question);
