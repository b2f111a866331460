/*
 * Collects field/value patterns in a modal dialog and turns them into the document's filter.
 * SearchDocument runs the dialog and hands a non-empty result to the document, while OnAdd and
 * OnRemove edit the patterns as long as it is open. A pattern lives both in m_patterns and as a
 * row of the tree, and the two must change together because a row's index is also the index of its
 * pattern. The join is not stored; Filter reads it from the radio buttons when called.
 */
#include "views/SearchDlg.h"

#include "document/CollectionDoc.h"
#include "views/FilterDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum Column { ColumnField, ColumnValue, ColumnMatch };

} // namespace

CSearchDlg::CSearchDlg(CDatabase *db, const ColumnTable &columns, QWidget *parent)
    : QDialog(parent), m_pDB(db), m_columns(columns)
{
    setObjectName(QStringLiteral("searchDialog"));
    setWindowTitle(tr("Search"));

    m_pList = new QTreeWidget(this);
    m_pList->setObjectName(QStringLiteral("patternList"));
    m_pList->setRootIsDecorated(false);
    m_pList->setHeaderLabels({tr("Field"), tr("Value"), tr("Match")});
    m_pList->header()->setSectionsClickable(false);
    m_pList->header()->setSectionsMovable(false);
    m_pList->setColumnWidth(ColumnField, 150);
    m_pList->setColumnWidth(ColumnValue, 150);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->installEventFilter(this);

    m_pAnd = new QRadioButton(tr("A&ND"));
    m_pAnd->setObjectName(QStringLiteral("andRadio"));
    m_pAnd->setChecked(true);
    m_pOr = new QRadioButton(tr("&OR"));
    m_pOr->setObjectName(QStringLiteral("orRadio"));
    auto *joinBox = new QGroupBox(tr("Join the patterns with"));
    auto *joinLayout = new QHBoxLayout(joinBox);
    joinLayout->addWidget(m_pAnd);
    joinLayout->addWidget(m_pOr);
    joinLayout->addStretch();

    auto *add = new QPushButton(tr("&Add"));
    add->setObjectName(QStringLiteral("addButton"));
    // The search opens on Add: Enter there asks for a pattern, not OK on an empty search.
    m_pRemove = new QPushButton(tr("&Remove"));
    m_pRemove->setObjectName(QStringLiteral("removeButton"));
    // Push buttons in a dialog are auto-default, so a focused one takes Enter; without this line
    // Enter on Remove would drop a pattern.
    m_pRemove->setAutoDefault(false);
    m_pRemove->setToolTip(tr("Remove the selected pattern from the list"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Buttons with ActionRole neither accept nor reject the dialog, so their clicks are connected
    // separately below.
    buttons->addButton(add, QDialogButtonBox::ActionRole);
    buttons->addButton(m_pRemove, QDialogButtonBox::ActionRole);
    connect(add, &QPushButton::clicked, this, &CSearchDlg::OnAdd);
    connect(m_pRemove, &QPushButton::clicked, this, &CSearchDlg::OnRemove);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSearchDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSearchDlg::reject);
    connect(m_pList, &QTreeWidget::currentItemChanged, this, &CSearchDlg::UpdateButtons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pList);
    layout->addWidget(joinBox);
    layout->addWidget(buttons);
    resize(480, 320);
    UpdateButtons();
    add->setFocus();
}

ItemFilter CSearchDlg::Filter() const
{
    ItemFilter filter;
    filter.patterns = m_patterns;
    filter.join = m_pOr->isChecked() ? FilterJoin::Or : FilterJoin::And;
    return filter;
}

bool CSearchDlg::SearchDocument(CCollectionDoc &doc, QWidget *parent)
{
    CSearchDlg dialog(doc.GetDatabase(), doc.GetColumnTable(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // exec has only hidden the dialog, so its patterns and radio buttons can still be read here.
    const ItemFilter filter = dialog.Filter();
    // OK on an empty list ends like Cancel: the document keeps the filter it had.
    if (filter.IsEmpty())
        return false;
    doc.SetFilter(filter);
    return true;
}

void CSearchDlg::OnAdd()
{
    CFilterDlg dialog(m_pDB, m_columns, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.HasPattern())
        return;
    m_patterns.append(dialog.Pattern());
    const QString match = dialog.Pattern().mode == MatchMode::Contains ? tr("Contains") : tr("Equals");
    // An item built with the tree as its parent goes to the end, which matches the append to
    // m_patterns above.
    auto *row = new QTreeWidgetItem(m_pList, {dialog.FieldDisplay(), dialog.ValueDisplay(), match});
    m_pList->setCurrentItem(row);
    UpdateButtons();
}

void CSearchDlg::OnRemove()
{
    // Without a current item the index is -1. The Delete key can lead here in that state even
    // though the button is disabled.
    const int row = m_pList->indexOfTopLevelItem(m_pList->currentItem());
    if (row < 0)
        return;
    // takeTopLevelItem gives up ownership, so the row is deleted here. The same index then removes
    // the pattern: when row 1 of 0, 1, 2 goes, the old row 2 and its pattern both become 1.
    delete m_pList->takeTopLevelItem(row);
    m_patterns.removeAt(row);
    UpdateButtons();
}

void CSearchDlg::UpdateButtons()
{
    m_pRemove->setEnabled(m_pList->currentItem() != nullptr);
}

bool CSearchDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pList && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        OnRemove();
        // Returning true stops the key here, so the tree does not handle it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
