/*
 * Shows one lookup list in a table and lets the user add, rename, merge and delete its values.
 * Add, Edit and Merge end in Fill(), which reads the list again and selects the value concerned,
 * while Delete takes its row out of the model. An edit turns into a merge when the value dialog
 * reports a merge target. A merge has the recorder read the affected posts before any of them is
 * rewritten, so that order must stay.
 */
#include "editor/ListManagerDlg.h"

#include "document/CollectionDoc.h"
#include "editor/ListDescription.h"
#include "editor/ListValueDlg.h"
#include "editor/LookupUsageModel.h"
#include "settings/Settings.h"
#include "storage/DatabaseEx.h"
#include "storage/LookupMerge.h"
#include "storage/Lookups.h"
#include "undo/RowsStep.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

// The list description is kept by reference and has to outlive the dialog. The recorder may be
// null, and a merge then runs without recording.
CListManagerDlg::CListManagerDlg(CDatabase *db, const CSettings &settings, const ListDescription &list,
                                 QWidget *parent, CRowsRecorder *recorder)
    : QDialog(parent), m_pDB(db), m_list(list), m_pModel(new CLookupUsageModel(this)), m_pRecorder(recorder)
{
    setObjectName(QStringLiteral("listManager"));
    setWindowTitle(list.Title());

    auto *explanation = new QLabel(tr(
        "This lists the items in the selected category and also displays how many times it's used. To change an "
        "item, select it and press the Edit button, or to delete it press the delete button. To add a new item "
        "just press the Add button. "));
    explanation->setWordWrap(true);

    m_pView = new QTableView;
    m_pView->setObjectName(QStringLiteral("valueList"));
    m_pView->setModel(m_pModel);
    m_pView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pView->setSelectionBehavior(settings.FullrowSelect() ? QAbstractItemView::SelectRows
                                                           : QAbstractItemView::SelectItems);
    m_pView->setShowGrid(settings.ShowGridlines() != 0);
    m_pView->viewport()->setAttribute(Qt::WA_Hover, settings.HotTrack() != 0);
    m_pView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pView->setTabKeyNavigation(false);
    m_pView->verticalHeader()->hide();
    m_pView->horizontalHeader()->setSectionsClickable(false);
    m_pView->horizontalHeader()->setHighlightSections(false);
    // The name takes the spare width; one compact line per value, so many values show at once.
    m_pView->horizontalHeader()->setStretchLastSection(false);
    m_pView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_pView->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_pView->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_pView->setWordWrap(false);
    m_pView->setTextElideMode(Qt::ElideRight);
    m_pView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_pView->verticalHeader()->setDefaultSectionSize(m_pView->fontMetrics().height() + 4);
    // The filter gets the view's key presses before the table does, which is how eventFilter() can
    // give Enter and Delete a meaning of their own.
    m_pView->installEventFilter(this);
    connect(m_pView, &QTableView::doubleClicked, this, [this](const QModelIndex &index) { EditRow(index.row()); });

    auto *add = new QPushButton(tr("&Add"));
    add->setObjectName(QStringLiteral("addButton"));
    auto *edit = new QPushButton(tr("&Edit"));
    edit->setObjectName(QStringLiteral("editButton"));
    auto *merge = new QPushButton(tr("&Merge..."));
    merge->setObjectName(QStringLiteral("mergeButton"));
    auto *remove = new QPushButton(tr("&Delete"));
    remove->setObjectName(QStringLiteral("deleteButton"));
    // Push buttons in a QDialog are auto-default, so without this Enter could click one of them.
    for (QPushButton *button : {add, edit, merge, remove})
        button->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &CListManagerDlg::OnAdd);
    connect(edit, &QPushButton::clicked, this, &CListManagerDlg::OnEdit);
    connect(merge, &QPushButton::clicked, this, &CListManagerDlg::OnMerge);
    connect(remove, &QPushButton::clicked, this, &CListManagerDlg::OnDelete);
    auto *side = new QVBoxLayout;
    side->addWidget(add);
    side->addWidget(edit);
    side->addWidget(merge);
    side->addWidget(remove);
    side->addStretch();

    auto *group = new QGroupBox(tr("Items in the list"));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(explanation);
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(m_pView, 1);
    listRow->addLayout(side);
    groupLayout->addLayout(listRow);

    auto *buttons = new QDialogButtonBox;
    QPushButton *close = buttons->addButton(tr("&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(buttons, &QDialogButtonBox::rejected, this, &CListManagerDlg::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    resize(540, 470);

    Fill();
    m_pView->setFocus();
}

// False means that the command has no list. True says nothing about whether the user changed a
// value, so the caller's refresh also follows a visit without changes.
bool CListManagerDlg::ManageList(CCollectionDoc &doc, int commandId, QWidget *parent, CRowsRecorder &recorder)
{
    const ListDescription *list = ListDescriptions::ForCommand(commandId);
    if (!list)
        return false;
    CListManagerDlg dialog(doc.GetDatabase(), doc.Settings(), *list, parent, &recorder);
    dialog.exec();
    return true;
}

void CListManagerDlg::Fill(qint32 selectId)
{
    QVector<LookupUsage> rows;
    FillLookupUsageList(m_pDB, m_list.OwningTable(), m_list.OwningColumn(), *m_list.table, false, rows);
    m_pModel->SetRows(std::move(rows));
    // With the default selectId of -1 the loop ends before its first pass and selects nothing. An
    // id that is not among the rows also leaves the selection to the model reset.
    for (int row = 0; selectId >= 0 && row < m_pModel->rowCount(); ++row) {
        if (m_pModel->Row(row).id == selectId) {
            m_pView->selectRow(row);
            m_pView->scrollTo(m_pModel->index(row, 0));
            break;
        }
    }
}

// Gives the row of the first index the selection model reports, or -1 when nothing is selected.
// Callers have to test for -1 before they ask the model for the row.
int CListManagerDlg::SelectedRow() const
{
    const QModelIndexList rows = m_pView->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CListManagerDlg::OnAdd()
{
    // Id -1 marks a new value, which no post uses yet. If the name was not stored, SavedId() is
    // still -1 and Fill() just reads the list again.
    CListValueDlg dialog(m_pDB, m_list, -1, 0, this);
    if (dialog.exec() == QDialog::Accepted)
        Fill(dialog.SavedId());
}

void CListManagerDlg::OnEdit()
{
    EditRow(SelectedRow());
}

void CListManagerDlg::EditRow(int row)
{
    if (row < 0)
        return;
    // A copy, because Fill() and Merge() replace the model's rows while the id is still needed.
    const LookupUsage value = m_pModel->Row(row);
    CListValueDlg dialog(m_pDB, m_list, value.id, value.count, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The value dialog has stored nothing when it names a merge target. Renaming value 7 to the
    // name of value 3 gives MergeInto() 3, so this calls Merge({7}, 3).
    if (dialog.MergeInto() != -1)
        Merge({value.id}, dialog.MergeInto());
    else
        Fill(value.id);
}

void CListManagerDlg::OnMerge()
{
    QVector<int> rows;
    // selectedIndexes() has one index per cell, so a fully selected row turns up once for each of
    // its three columns. Selecting rows 4 and 2 gives six indexes, reduced here to two rows.
    for (const QModelIndex &index : m_pView->selectionModel()->selectedIndexes()) {
        if (!rows.contains(index.row()))
            rows << index.row();
    }
    // Sorting puts the names in the order of the table, so the topmost selected value is the one
    // preselected as target.
    std::sort(rows.begin(), rows.end());
    QVector<LookupUsage> selected;
    for (const int row : rows)
        selected << m_pModel->Row(row);
    if (selected.size() < 2) {
        QMessageBox::information(this, windowTitle(), tr("Select two or more values to merge."));
        return;
    }
    QStringList names;
    for (const LookupUsage &value : selected)
        names << value.name;
    bool chosen = false;
    // The choice is not editable, so the answer is one of the names and indexOf() below finds it.
    const QString target = QInputDialog::getItem(this, tr("Merge"), tr("Merge the selected values &into:"), names, 0,
                                                 false, &chosen);
    if (!chosen)
        return;
    const qint32 into = selected.at(int(names.indexOf(target))).id;
    // The target must not be merged into itself: with values 5, 8 and 9 selected and 8 chosen,
    // from becomes 5 and 9.
    QVector<qint32> from;
    for (const LookupUsage &value : selected) {
        if (value.id != into)
            from << value.id;
    }
    Merge(from, into);
}

// Runs in steps that each need an empty failure text: find the posts that use the old values, let
// the recorder read them, then merge. The first failure skips the rest and is shown to the user.
void CListManagerDlg::Merge(const QVector<qint32> &from, qint32 into)
{
    const LookupTable &table = *m_list.table;
    const CResult<QVector<qint32>> posts = PostsUsingLookups(m_pDB, table, from);
    QString failure = posts.IsOk() ? QString() : posts.Error();
    // Watch() has to come before MergeLookups(), since afterwards the old state of the posts is
    // gone. The test of failure also keeps Value() from being called on a failed result.
    if (failure.isEmpty() && m_pRecorder && !m_pRecorder->Watch(PostGroups(posts.Value(), true)))
        failure = tr("The posts that use the values could not be read; nothing was changed.");
    if (failure.isEmpty()) {
        const CResult<bool> merged = MergeLookups(m_pDB, table, from, into);
        failure = merged.IsOk() ? QString() : merged.Error();
    }
    if (!failure.isEmpty())
        QMessageBox::warning(this, windowTitle(), failure);
    // Also done after a failure, so the table shows what the database holds.
    Fill(into);
}

void CListManagerDlg::OnDelete()
{
    const int row = SelectedRow();
    // The row is tested first because Row() needs a valid one. A value without a name cannot be
    // deleted.
    if (row < 0 || m_pModel->Row(row).name.isEmpty())
        return;
    const LookupUsage value = m_pModel->Row(row);
    // No is the default button, so pressing Enter by habit deletes nothing.
    const auto answer = QMessageBox::question(this, tr("Confirm deletion"),
                                              tr("Do you want to delete '%1'?").arg(value.name),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    const LookupTable &table = *m_list.table;
    // The row leaves the table after the database has accepted the deletion; a refused one stays
    // visible. The list is not read again here.
    if (CDatabaseEx::SetRecordDeleted(m_pDB, value.id, table.Table(), table.IdColumn(), table.DeletedColumn(), false))
        m_pModel->RemoveRow(row);
}

bool CListManagerDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true ends the handling of the key. Passed on, Enter could reach the dialog and its
    // default button. Return and the keypad's Enter are separate key codes, so both are tested.
    if (watched == m_pView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Delete) {
            OnDelete();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnEdit();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
