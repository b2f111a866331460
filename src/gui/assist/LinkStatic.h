#pragma once

#include "LinkOpener.h"

#include <QColor>
#include <QLabel>

#include <functional>

// A clickable text link: blue until it has opened its target once, purple afterwards, red while
// the pointer is over it; the target shows as its tool tip. Reachable with Tab and opened with
// Enter or Space as well as with the mouse. A failed open beeps and says why.
class CLinkStatic final : public QLabel
{
    Q_OBJECT

public:
    // Opens target and hands done the result (above 32 success, else the error code of
    // LinkErrorText), at once or later.
    using Opener = std::function<void(const QString &target, LinkResult done)>;

    explicit CLinkStatic(const QString &text, QWidget *parent = nullptr);

    void SetTarget(const QString &target);
    QString Target() const { return m_strTarget; }
    void SetUnderline(bool underline);
    void SetVisited(bool visited);
    bool IsVisited() const { return m_bVisited; }
    bool IsOver() const { return m_bOver; }
    // The colour the text is drawn in now.
    QColor CurrentColor() const;

    // Replaces the desktop's opener (an embedding program with its own browser, or a test).
    void SetOpener(Opener opener) { m_opener = std::move(opener); }

    static const QColor kLinkColor;
    static const QColor kVisitedColor;
    static const QColor kHoverColor;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void OpenTarget();
    void UpdateLook();

    QString m_strTarget;
    bool m_bOver = false;
    bool m_bVisited = false;
    bool m_bUnderline = true;
    Opener m_opener;
};
