#pragma once

#include <QLineEdit>

// The toolbar's quick filter: the list follows what is typed; Escape clears it, and a second
// Escape (or the first on an empty field) goes back to the list.
class CQuickFilterEdit final : public QLineEdit
{
    Q_OBJECT

public:
    explicit CQuickFilterEdit(QWidget *parent = nullptr);

Q_SIGNALS:
    // Escape on an empty field: the list should take the focus.
    void leaveRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
