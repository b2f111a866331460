/*
 * Shows the matches as rows of category and disc name and reports the chosen one by position. Rows
 * are added in the order of the array, so a row's index is also the match's index; sorting the
 * list would break that.
 */
#include "FreedbMatchDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CFreedbMatchDlg::CFreedbMatchDlg(const CFreedbMatchArray &matches, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("freedbMatch"));
    setWindowTitle(QStringLiteral("Matching discs"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    m_pList = new QTreeWidget(this);
    m_pList->setObjectName(QStringLiteral("matches"));
    m_pList->setRootIsDecorated(false);
    m_pList->setHeaderLabels({QStringLiteral("Category"), QStringLiteral("Artist / Title")});
    for (const CFreedbMatch &match : matches) {
        // Artist "Abba" and title "Gold" give "Abba / Gold"; without an artist the title stands
        // alone, with no stray slash.
        const QString disc = match.artist.isEmpty() ? match.title : match.artist + QLatin1String(" / ") + match.title;
        // Constructing the item with the list as parent appends it and gives the list ownership.
        new QTreeWidgetItem(m_pList, {match.category, disc});
    }
    m_pList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    if (m_pList->topLevelItemCount() > 0)
        m_pList->setCurrentItem(m_pList->topLevelItem(0));
    // Activating a row, for instance by double-click, counts as OK.
    connect(m_pList, &QTreeWidget::itemActivated, this, &QDialog::accept);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("The server knows several discs with this identifier. Choose one:"), this));
    layout->addWidget(m_pList);
    layout->addWidget(buttons);
    resize(480, 240);
}

// The first row is preselected, so this can give 0 even after Cancel; callers must look at the
// dialog's result first.
int CFreedbMatchDlg::ChosenIndex() const
{
    QTreeWidgetItem *item = m_pList->currentItem();
    return item ? m_pList->indexOfTopLevelItem(item) : -1;
}
