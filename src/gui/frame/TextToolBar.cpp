/*
 * Keeps a record for each button (its command, label and tip) beside the Qt toolbar, and turns the
 * current label mode into button styles and icon texts. LoadToolBar has to come first, because
 * AddDropDown and SetButtonLabel find their button or record by the command it registered.
 * Labelling changes only the records; ApplyTextMode brings them onto the buttons, so it must run
 * after the labels are set. A pick in the context menu goes through SetTextMode, which applies the
 * mode and stores it.
 */
#include "TextToolBar.h"

#include "settings/Settings.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QToolButton>

namespace {

const char *const kNoText = "&No Text";
const char *const kSelectiveText = "&Selective Text on Right";

} // namespace

CTextToolBar::CTextToolBar(CSettings &settings, QWidget *parent)
    : QToolBar(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("mainToolBar"));
    setWindowTitle(QStringLiteral("Toolbar"));
    setAccessibleName(QStringLiteral("Toolbar"));
    setMovable(false);
}

bool CTextToolBar::LoadToolBar(const QList<QAction *> &buttons)
{
    // Returns before the settings are read, so the mode stays at its initial TextSelective.
    if (buttons.isEmpty())
        return false;
    for (QAction *action : buttons) {
        if (!action) {
            addSeparator();
            continue;
        }
        // Pin the tool tip: the button's label goes into the action's icon text, from which
        // Qt would otherwise derive the tip.
        ButtonLabel label;
        label.tip = action->toolTip();
        label.command = action;
        action->setToolTip(label.tip);
        action->setIconText(QString());
        m_labels.append(label);
        addAction(action);
    }
    const int stored = m_settings.TbText();
    // A stored value outside 0 to 2 falls back to TextSelective: 2 is kept, while 3 or -1 becomes
    // 1.
    m_nTextMode = (stored >= TextNone && stored <= TextUnder) ? stored : TextSelective;
    return true;
}

QToolButton *CTextToolBar::ButtonFor(QAction *command) const
{
    // Null when the command is not on the toolbar, and also when its widget is no tool button.
    return qobject_cast<QToolButton *>(widgetForAction(command));
}

CTextToolBar::ButtonLabel *CTextToolBar::FindLabel(QAction *command)
{
    // The result points into m_labels, so it must be used before another label is appended.
    for (ButtonLabel &label : m_labels) {
        if (label.command == command)
            return &label;
    }
    return nullptr;
}

bool CTextToolBar::AddDropDown(QAction *command, QMenu *menu)
{
    QToolButton *button = ButtonFor(command);
    if (!button || !menu)
        return false;
    // A second menu for the same command is refused before anything on the button changes.
    for (const DropDown &entry : m_dropDowns) {
        if (entry.command == command)
            return false;
    }
    if (!menu->actions().isEmpty())
        menu->setDefaultAction(menu->actions().constFirst());
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    m_dropDowns.append({command, menu});
    return true;
}

bool CTextToolBar::SetButtonLabel(QAction *command, const QString &text, bool showInSelective)
{
    ButtonLabel *label = FindLabel(command);
    if (!label)
        return false;
    label->label = text;
    label->showInSelective = showInSelective;
    return true;
}

void CTextToolBar::ApplyTextMode()
{
    for (const ButtonLabel &label : m_labels) {
        QToolButton *button = ButtonFor(label.command);
        if (!button)
            continue;
        Qt::ToolButtonStyle style = Qt::ToolButtonIconOnly;
        QString text;
        if (m_nTextMode == TextUnder) {
            style = Qt::ToolButtonTextUnderIcon;
            text = label.label;
        } else if (m_nTextMode == TextSelective && label.showInSelective) {
            style = Qt::ToolButtonTextBesideIcon;
            text = label.label;
        }
        // The tool button takes its text from the action's icon text, so the label is set on the
        // action and not on the button.
        label.command->setIconText(text);
        button->setToolButtonStyle(style);
    }
    updateGeometry();
    update();
}

void CTextToolBar::SetTextMode(int mode)
{
    m_nTextMode = mode;
    ApplyTextMode();
    // Kept at once rather than at exit, so a crash does not lose the choice.
    m_settings.SetTbText(mode);
}

// Offers two of the three modes. TextUnder comes in only through the stored setting, and then
// neither item is checked.
void CTextToolBar::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *noText = menu.addAction(QString::fromLatin1(kNoText));
    noText->setCheckable(true);
    noText->setChecked(m_nTextMode == TextNone);
    QAction *selective = menu.addAction(QString::fromLatin1(kSelectiveText));
    selective->setCheckable(true);
    selective->setChecked(m_nTextMode == TextSelective);
    connect(noText, &QAction::triggered, this, [this] { SetTextMode(TextNone); });
    connect(selective, &QAction::triggered, this, [this] { SetTextMode(TextSelective); });
    menu.exec(event->globalPos());
    event->accept();
}
