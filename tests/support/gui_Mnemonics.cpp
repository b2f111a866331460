/*
 * Collects the Alt+letter of each visible control under a window and reports the letters that more
 * than one control claims.
 */
#include "gui_Mnemonics.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>

namespace TestSupport {

namespace {

QString ControlText(const QWidget &widget)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(&widget))
        return button->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(&widget))
        return group->title();
    // A label passes its shortcut on to its buddy; without one its letter leads nowhere and cannot
    // clash.
    if (const auto *label = qobject_cast<const QLabel *>(&widget))
        return label->buddy() ? label->text() : QString();
    return QString();
}

} // namespace

QStringList SharedMnemonics(const QWidget &window)
{
    QMap<QString, QStringList> byLetter;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        // Visibility is judged relative to the window, so this also works before the window is
        // shown, while controls on hidden pages are skipped.
        if (!widget->isVisibleTo(&window))
            continue;
        const QKeySequence key = QKeySequence::mnemonic(ControlText(*widget));
        if (!key.isEmpty())
            byLetter[key.toString()] << ControlText(*widget);
    }
    QStringList shared;
    // The map is sorted by key, so the report has a stable order.
    for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it) {
        if (it.value().size() > 1)
            shared << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    }
    return shared;
}

} // namespace TestSupport
