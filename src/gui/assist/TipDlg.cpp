/*
 * Shows one tip at a time from a fixed list and remembers where the user stopped. The constructor
 * loads the last index and calls OnNextTip, so opening the dialog already moves one tip on; the
 * Next Tip button uses the same method. Closing goes through done, which saves the index and the
 * start-up choice. OfferAtStartup reads that choice before it creates the dialog.
 */
#include "TipDlg.h"

#include "CommandIcons.h"
#include "settings/ProgramInfo.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The tip panels keep their own black-on-white look whatever the desktop theme.
QLabel *MakePanelLabel(QWidget *parent, const QColor &background)
{
    auto *label = new QLabel(parent);
    // Starting from the label's own palette leaves the roles not set here as the theme has them.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    // A label does not normally paint its background, so without this the colour set above would
    // not show.
    label->setAutoFillBackground(true);
    return label;
}

const QColor kPanelGrey(128, 128, 128);

} // namespace

// LastTip stores a position in this list, so inserting, removing or moving a tip changes which one
// a stored index refers to. Keep at least one entry, because OnNextTip reads the list without
// checking for an empty one.
QStringList CTipDlg::Tips()
{
    return {
        QStringLiteral("To view the help file, just press F1."),
        QStringLiteral("To edit a item, just double-click it in the list, or select it and press the Enter key."),
        QStringLiteral("There is an advanced find option, click Ctrl+F to open the find dialog, and there it's possible "
                       "to specify exactly how and what to find. The items found will be displayed in the list."),
        QStringLiteral("You can change what columns are displayed in the list, select \"View->Columns\" in the menu, "
                       "the check/uncheck to show/hide the columns."),
        QStringLiteral("You can reorder the columns in the list by dragging and dropping them in the headers."),
        QStringLiteral("You can export the list to a HTML file, specifying what columns, and the width of them."),
        QStringLiteral("You can export the entire collection to a XML file."),
        QStringLiteral("You can print a list of all posts or print the currently selected item."),
        QStringLiteral("You can specify what posts, what columns and the width of the columns if you choose to print "
                       "a list."),
        QStringLiteral("All changes made are automatically saved, so no information will be lost if you forget to "
                       "save."),
        QStringLiteral("You can change the way the detail view looks. Just write your own XSL file, just just have to "
                       "be familliar with HTML."),
        QStringLiteral("You can change what to display in the tree, just click the arrow next to the Folders toolbar "
                       "button."),
        QStringLiteral("You can retrieve information about a CD directly from the internet. Press the \"Get info from "
                       "FreeDB\" button on the New post dialog, and then just slide your CD in your CD-Rom reader."),
        QStringLiteral("If you misspelled for instance a artistname, the just go to the menu \"Lists->Artist\", then "
                       "edit the artistname in the dialog, click OK and the name is changed in all places you used "
                       "it."),
    };
}

CTipDlg::CTipDlg(CSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_tips(Tips())
{
    setWindowTitle(CProgramInfo().m_strProductName + QStringLiteral(" Tip of the Day"));

    QLabel *side = MakePanelLabel(this, kPanelGrey);
    side->setPixmap(GetCommandIcon(CommandIcon::TipPicture).pixmap(QSize(24, 32)));
    side->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    side->setContentsMargins(0, 12, 0, 0);
    side->setFixedWidth(60);

    QLabel *heading = MakePanelLabel(this, Qt::white);
    heading->setText(QStringLiteral("Did you know..."));
    QFont headingFont(QStringLiteral("Times New Roman"), 14, QFont::Bold);
    heading->setFont(headingFont);
    heading->setContentsMargins(5, 5, 5, 5);

    // A label without text, one pixel high and filled with grey, serves as the line between
    // heading and tip.
    auto *separator = MakePanelLabel(this, kPanelGrey);
    separator->setFixedHeight(1);

    m_pTipText = MakePanelLabel(this, Qt::white);
    m_pTipText->setObjectName(QStringLiteral("tipText"));
    m_pTipText->setFont(QFont(QStringLiteral("Tahoma"), 10, QFont::Normal));
    // The tips contain quotes and arrows such as "View->Columns"; as plain text they appear
    // exactly as written.
    m_pTipText->setTextFormat(Qt::PlainText);
    m_pTipText->setWordWrap(true);
    m_pTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pTipText->setContentsMargins(5, 5, 5, 5);
    m_pTipText->setMinimumSize(400, 140);
    m_pTipText->setAccessibleName(QStringLiteral("Tip"));

    m_pStartup = new QComboBox(this);
    // The order matters, because the selected index is itself stored as DisableTips: 0 shows the
    // tips at start-up and 1 does not.
    m_pStartup->addItems({QStringLiteral("Always show tips at startup"), QStringLiteral("Never show tips at startup")});
    m_pStartup->setAccessibleName(QStringLiteral("Show tips at startup"));
    m_pNextTip = new QPushButton(QStringLiteral("&Next Tip"), this);
    m_pClose = new QPushButton(QStringLiteral("&Close"), this);
    m_pClose->setDefault(true);
    // With this off, Enter presses Close even while Next Tip has the focus; Space still presses
    // Next Tip.
    m_pNextTip->setAutoDefault(false);

    auto *panels = new QGridLayout;
    panels->setSpacing(0);
    // The grey strip spans all three rows beside the heading, the line and the tip. With no
    // spacing between the cells the labels join into one panel.
    panels->addWidget(side, 0, 0, 3, 1);
    panels->addWidget(heading, 0, 1);
    panels->addWidget(separator, 1, 1);
    panels->addWidget(m_pTipText, 2, 1);
    panels->setRowStretch(2, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_pStartup, 1);
    buttons->addWidget(m_pNextTip);
    buttons->addWidget(m_pClose);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panels, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_pStartup, m_pNextTip);
    setTabOrder(m_pNextTip, m_pClose);

    connect(m_pNextTip, &QPushButton::clicked, this, &CTipDlg::OnNextTip);
    // Closing by rejecting loses nothing, since done saves for every result.
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);

    // Any nonzero setting selects the second entry, so a stored 5 is saved back as 1.
    m_pStartup->setCurrentIndex(m_settings.DisableTips() == 0 ? 0 : 1);
    // A stored index below -1 would otherwise step from outside the list; treat it as "none yet".
    m_nCurrentTip = qMax(-1, m_settings.LastTip());
    // Moves on before showing anything: a stored 3 shows index 4, and -1 shows index 0. With 14
    // tips, a stored 13 is the last and wraps to 0.
    OnNextTip();
    // Without this the focus would start on the combo box, which comes first in the tab order.
    m_pClose->setFocus();
}

void CTipDlg::OfferAtStartup(CSettings &settings)
{
    if (settings.DisableTips() != 0)
        return;
    // Runs modally, so start-up waits here until the user closes the dialog, and the choice is in
    // the settings when this returns.
    CTipDlg dlg(settings);
    dlg.exec();
}

// The index may be -1 or beyond the end on entry, but is in range afterwards. A stored 40, perhaps
// from a longer list, fails the test and restarts at 0.
void CTipDlg::OnNextTip()
{
    if (m_nCurrentTip < m_tips.size() - 1)
        ++m_nCurrentTip;
    else
        m_nCurrentTip = 0;
    m_pTipText->setText(m_tips.at(m_nCurrentTip));
}

// QDialog sends accept, reject, Escape and the window's close button through here, so one override
// covers them all.
void CTipDlg::done(int result)
{
    m_settings.SetDisableTips(m_pStartup->currentIndex());
    m_settings.SetLastTip(m_nCurrentTip);
    QDialog::done(result);
}
