/*
 * Turns a label into a link that opens its target by mouse or keyboard. Both ways in meet in
 * OpenTarget, which hands the target to m_opener and acts on the result when it comes. The hover,
 * visited and underline flags are shared state: whatever changes one calls UpdateLook, which
 * writes the font and the colour from CurrentColor into the label.
 */
#include "LinkStatic.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

const QColor CLinkStatic::kLinkColor(0, 0, 238);
const QColor CLinkStatic::kVisitedColor(85, 26, 139);
const QColor CLinkStatic::kHoverColor(255, 0, 0);

// The default opener passes this as receiver, so a result that arrives after the label is gone is
// dropped.
CLinkStatic::CLinkStatic(const QString &text, QWidget *parent)
    : QLabel(text, parent)
    , m_opener([this](const QString &target, LinkResult done) { OpenLinkTarget(target, this, std::move(done)); })
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab; a click does not take the focus, so Enter still presses the dialog's
    // default button afterwards.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(text);
    SetTarget(QString());
    UpdateLook();
}

void CLinkStatic::SetTarget(const QString &target)
{
    // A link without a target opens its own text.
    m_strTarget = target.isEmpty() ? text() : target;
    if (text().isEmpty())
        setText(m_strTarget);
    setToolTip(m_strTarget);
    setAccessibleDescription(m_strTarget);
}

void CLinkStatic::SetUnderline(bool underline)
{
    m_bUnderline = underline;
    UpdateLook();
}

void CLinkStatic::SetVisited(bool visited)
{
    m_bVisited = visited;
    UpdateLook();
}

// Hover is tested before visited, so a visited link still turns red under the pointer. Lightness
// runs from 0 to 255: a window of RGB 50, 50, 50 has 50, below 128, and gets the light shades.
QColor CLinkStatic::CurrentColor() const
{
    // The classic link colours cannot be read on a dark window; there the same three roles take
    // lighter shades.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    if (m_bOver)
        return dark ? QColor(255, 110, 110) : kHoverColor;
    if (m_bVisited)
        return dark ? QColor(200, 150, 250) : kVisitedColor;
    return dark ? QColor(140, 180, 250) : kLinkColor;
}

// Reads the window role but writes only the text role, so repeated calls cannot shift the dark
// test.
void CLinkStatic::UpdateLook()
{
    QFont underlined = font();
    underlined.setUnderline(m_bUnderline);
    setFont(underlined);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, CurrentColor());
    setPalette(colours);
    update();
}

void CLinkStatic::enterEvent(QEnterEvent *event)
{
    m_bOver = true;
    UpdateLook();
    QLabel::enterEvent(event);
}

void CLinkStatic::leaveEvent(QEvent *event)
{
    m_bOver = false;
    UpdateLook();
    QLabel::leaveEvent(event);
}

void CLinkStatic::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged off the label and released outside opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        OpenTarget();
        event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void CLinkStatic::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        OpenTarget();
        // Accepted, so Enter does not go on to the dialog's default button.
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void CLinkStatic::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // The frame follows the text, not the whole label: text 60 pixels wide gets a frame of 64.
    const QRect textRect = fontMetrics().boundingRect(rect(), int(alignment()), text());
    option.rect = textRect.adjusted(-2, 0, 2, 0);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void CLinkStatic::OpenTarget()
{
    m_opener(m_strTarget, [this](int result) {
        if (result > 32)
            SetVisited(true);
        else
            ReportLinkFailure(this, result);
    });
}
