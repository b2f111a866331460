/*
 * Sets up the quick filter's field and handles plain Escape and Down before QLineEdit sees them.
 * Down asks to leave at once and keeps the text.
 */
#include "QuickFilterEdit.h"

#include <QKeyEvent>

CQuickFilterEdit::CQuickFilterEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("quickFilter"));
    setPlaceholderText(QStringLiteral("Quick filter (Ctrl+K)"));
    setAccessibleName(QStringLiteral("Quick filter"));
    setToolTip(QStringLiteral("Shows only the posts whose artist, title, label, label number, barcode or "
                              "tracks have every word typed here"));
    setClearButtonEnabled(true);
    setMaximumWidth(260);
}

void CQuickFilterEdit::keyPressEvent(QKeyEvent *event)
{
    // Escape with text only clears it, which emits textChanged; the field must already be empty
    // for the key to ask to leave.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (text().isEmpty())
            Q_EMIT leaveRequested();
        else
            clear();
        event->accept();
        return;
    }
    // Down goes on into the list, as in a search field of a file manager.
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier) {
        Q_EMIT leaveRequested();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
