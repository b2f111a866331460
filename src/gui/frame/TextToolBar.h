#pragma once

#include <QList>
#include <QString>
#include <QToolBar>

class CSettings;
class QAction;
class QMenu;
class QToolButton;

// The main window's toolbar: buttons with drop-down menus and three label modes
// (0 no text, 1 chosen labels beside the icons, 2 labels under every icon), picked from the
// toolbar's context menu and kept in the settings ("TbText").
class CTextToolBar final : public QToolBar
{
    Q_OBJECT

public:
    enum TextMode
    {
        TextNone = 0,
        TextSelective = 1,
        TextUnder = 2,
    };

    explicit CTextToolBar(CSettings &settings, QWidget *parent = nullptr);

    // Adds one button per action in order (nullptr adds a separator) and reads the label mode.
    bool LoadToolBar(const QList<QAction *> &buttons);
    // Gives the command's button a drop-down arrow opening menu, whose first item becomes its
    // default item; a click on the button itself still runs the command. False when the button
    // has a drop-down already (or there is no such button).
    bool AddDropDown(QAction *command, QMenu *menu);
    // The label shown in the label modes; showInSelective: shown in mode 1 too.
    bool SetButtonLabel(QAction *command, const QString &text, bool showInSelective);
    void ApplyTextMode();

    int TextMode() const { return m_nTextMode; }
    QToolButton *ButtonFor(QAction *command) const;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct ButtonLabel
    {
        QString label;
        QString tip;
        QAction *command = nullptr;
        bool showInSelective = false;
    };
    struct DropDown
    {
        QAction *command = nullptr;
        QMenu *menu = nullptr;
    };

    ButtonLabel *FindLabel(QAction *command);
    void SetTextMode(int mode);

    CSettings &m_settings;
    int m_nTextMode = TextSelective;
    QList<DropDown> m_dropDowns;
    QList<ButtonLabel> m_labels;
};
