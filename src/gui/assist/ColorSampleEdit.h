#pragma once

#include <QColor>
#include <QLineEdit>

// A read-only edit that shows its text in a chosen colour on a chosen background: the sample
// of the folder tree's colours.
class CColorSampleEdit final : public QLineEdit
{
    Q_OBJECT

public:
    explicit CColorSampleEdit(QWidget *parent = nullptr);

    void SetBackgroundColor(const QColor &color);
    void SetTextColor(const QColor &color);
    QColor BackgroundColor() const { return m_crBackground; }
    QColor TextColor() const { return m_crText; }

private:
    void UpdateColors();

    QColor m_crBackground;
    QColor m_crText;
};
