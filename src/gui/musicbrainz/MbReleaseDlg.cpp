/*
 * Shows the releases as one row each, in the order of the array it is given, and lets the user
 * pick one. OK or activating a row accepts the dialog and Cancel rejects it; the caller then asks
 * ChosenIndex, whose result is an index into that same array. The current row remains readable
 * after Cancel, so the dialog's result has to be checked first.
 */
#include "MbReleaseDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CMbReleaseDlg::CMbReleaseDlg(const CMbReleaseArray &releases, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("releaseChooser"));
    setWindowTitle(tr("Matching releases"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    m_pList = new QTreeWidget(this);
    m_pList->setObjectName(QStringLiteral("releases"));
    m_pList->setRootIsDecorated(false);
    m_pList->setHeaderLabels({tr("Artist"), tr("Title"), tr("Date"), tr("Country"), tr("Label"),
                              tr("Catalog number"), tr("Barcode"), tr("Format")});
    // The cells follow the header labels above, so a new column goes into both lists. Rows stay
    // unsorted: sorting them would break the match between row and array index.
    for (const CMbRelease &r : releases)
        new QTreeWidgetItem(m_pList, {r.artist, r.title, r.date, r.country, r.label, r.catalogNumber, r.barcode, r.Formats()});
    m_pList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // An empty array leaves no current item, and ChosenIndex then gives -1.
    if (m_pList->topLevelItemCount() > 0)
        m_pList->setCurrentItem(m_pList->topLevelItem(0));
    connect(m_pList, &QTreeWidget::itemActivated, this, &QDialog::accept);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("MusicBrainz knows several releases. Choose one:"), this));
    layout->addWidget(m_pList);
    layout->addWidget(buttons);
    resize(720, 280);
    m_pList->setFocus();
}

void CMbReleaseDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    activateWindow();
    m_pList->setFocus(Qt::ActiveWindowFocusReason);
}

int CMbReleaseDlg::ChosenIndex() const
{
    QTreeWidgetItem *item = m_pList->currentItem();
    return item ? m_pList->indexOfTopLevelItem(item) : -1;
}
