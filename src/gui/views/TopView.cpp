#include "TopView.h"

#include "ColumnFitter.h"
#include "ColumnsMenu.h"
#include "DeleteQuestion.h"
#include "ItemListCtrl.h"
#include "ItemListModel.h"
#include "QuickFilterRunner.h"
#include "SortHeaderCtrl.h"
#include "document/CollectionDoc.h"
#include "settings/ProgramInfo.h"
#include "settings/Settings.h"
#include "storage/ItemBatch.h"
#include "undo/RowsStep.h"
#include "support/ColorRef.h"

#include <QLabel>
#include <QMenu>
#include <QItemSelection>
#include <QMessageBox>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The reference column a folder of this kind filters on; empty for any other kind.
QString FolderColumn(int kind)
{
    switch (kind) {
    case FOLDER_ARTIST: return QStringLiteral("music.artist_id");
    case FOLDER_GENRE: return QStringLiteral("music.cat_id");
    case FOLDER_MEDIATYPE: return QStringLiteral("music.type_id");
    case FOLDER_LANGUAGE: return QStringLiteral("music.language_id");
    case FOLDER_COUNTRY: return QStringLiteral("music.country_id");
    default: return QString();
    }
}

// A stored order whose first key is descending was made by an ascending-then-flipped sort, so
// the next header sort goes the other way.
int NextDescendingFor(const QString &order)
{
    const QString first = order.section(QLatin1Char(','), 0, 0).trimmed();
    return first.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive) ? 0 : 1;
}

} // namespace

CTopView::CTopView(CCollectionDoc &doc, QWidget *parent)
    : QWidget(parent), m_doc(doc), m_caption(new QLabel(this)), m_list(new CItemListCtrl(this)),
      m_model(new CItemListModel(this)), m_pHeaderMenu(new QMenu(this)),
      m_pColumnsMenu(new CColumnsMenu(doc.GetColumnTable(), this)), m_pQuickFilter(new CQuickFilterRunner(this)),
      m_pFitter(new CColumnFitter(*m_list))
{
    // The brand caption band.
    m_caption->setAutoFillBackground(true);
    QPalette band = m_caption->palette();
    band.setColor(QPalette::Window, ColorRefToQColor(theProgramInfo.m_crBrandBack));
    band.setColor(QPalette::WindowText, ColorRefToQColor(theProgramInfo.m_crBrandText));
    m_caption->setPalette(band);
    QFont captionFont(QStringLiteral("Verdana"), 12);
    captionFont.setBold(true);
    m_caption->setFont(captionFont);
    m_caption->setContentsMargins(10, 3, 40, 3);
    m_caption->setTextFormat(Qt::PlainText);

    m_list->setFont(QFont(QStringLiteral("Tahoma"), 8));
    m_list->setModel(m_model);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(m_list, 1);
    setFocusProxy(m_list);

    m_pHeaderMenu->addAction(QStringLiteral("Sort &Ascending"), this, &CTopView::OnSortAscending);
    m_pHeaderMenu->addAction(QStringLiteral("Sort &Descending"), this,
                             &CTopView::OnSortDescending);
    m_pHeaderMenu->addSeparator();
    m_pHeaderMenu->addMenu(m_pColumnsMenu);
    connect(m_pColumnsMenu, &CColumnsMenu::columnCommand, this, &CTopView::OnColumnCommand);

    connect(m_list, &CItemListCtrl::selChanged, this, &CTopView::OnSelChanged);
    connect(m_list, &CItemListCtrl::editItemRequested, this, &CTopView::OnEditItem);
    connect(m_list, &CItemListCtrl::sortColumnRequested, this, &CTopView::OnSortColumn);
    connect(m_list, &CItemListCtrl::contextMenuRequested, this, &CTopView::OnListContextMenu);
    connect(m_pQuickFilter, &CQuickFilterRunner::filtered, this, &CTopView::ShowQuickFilterRows);
    connect(m_pQuickFilter, &CQuickFilterRunner::failed, this, &CTopView::quickFilterFailed);

    OnSettingsChanged();
    // The arrow's column is kept by its field, so showing or hiding columns cannot move it; an
    // index stored by an older version counts the shown columns in table order.
    m_strSortField = m_doc.Settings().OrderByField();
    if (m_strSortField.isEmpty())
        m_strSortField = m_doc.GetColumnTable().ShownFields().value(m_doc.Settings().OrderByColumn());
    m_list->Header().m_bNextDescending = NextDescendingFor(m_doc.GetOrderBy());
}

CTopView::~CTopView()
{
    m_doc.Settings().SetOrderByField(m_strSortField);
    StoreLayout();
}

QString CTopView::Caption() const
{
    return m_caption->text();
}

void CTopView::SetContextMenus(QMenu *listMenu, QMenu *recycleBinMenu)
{
    m_pListMenu = listMenu;
    m_pRecycleBinMenu = recycleBinMenu;
}

void CTopView::BuildColumns()
{
    const ColumnTable &table = m_doc.GetColumnTable();
    QVector<ColumnInfo> infos;
    QStringList titles;
    QVector<bool> stored;
    QVector<int> columnOfEntry(table.Count(), -1);
    for (int i = 0; i < table.Count(); ++i) {
        const ColumnEntry &entry = table.At(i);
        if (!entry.shown)
            continue;
        columnOfEntry[i] = int(infos.size());
        ColumnInfo info;
        info.maskLow = entry.maskLow;
        info.maskHigh = entry.maskHigh;
        info.title = entry.title;
        info.field = entry.field;
        info.width = entry.width;
        infos << info;
        titles << entry.title;
        stored << entry.widthStored;
    }
    m_model->SetColumns(titles);
    CSortHeaderCtrl &header = m_list->Header();
    header.SetColumnInfos(infos);
    header.m_nSortColumn = -1;
    for (int i = 0; i < infos.size(); ++i) {
        header.resizeSection(i, int(infos.at(i).width));
        if (infos.at(i).field == m_strSortField)
            header.m_nSortColumn = i;
    }
    const QVector<int> display = table.DisplayOrder();
    for (int p = 0; p < display.size(); ++p)
        header.moveSection(header.visualIndex(columnOfEntry.at(display.at(p))), p);
    m_pFitter->SetStoredColumns(stored);
}

void CTopView::StoreLayout()
{
    CSortHeaderCtrl &header = m_list->Header();
    ColumnTable &table = m_doc.GetColumnTable();
    for (int i = 0; i < header.ColumnInfoCount() && i < header.count(); ++i) {
        const int index = table.IndexOfMask(header.GetItemData(i)->Mask());
        if (index < 0)
            continue;
        table.At(index).order = quint32(header.logicalIndex(i));
        table.At(index).width = quint32(header.sectionSize(i));
        table.At(index).widthStored = m_pFitter->IsStored(i);
    }
}

void CTopView::RemoveColumns()
{
    m_list->Header().SetColumnInfos({});
    m_model->SetColumns({});
}

std::vector<int> CTopView::SelectedRows() const
{
    std::vector<int> rows;
    for (const QItemSelectionRange &range : m_list->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int CTopView::SelectedRow() const
{
    // The current row when it is selected, else the first selected one.
    const QModelIndex current = m_list->currentIndex();
    if (current.isValid() && m_list->selectionModel()->isSelected(current))
        return current.row();
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

qint32 CTopView::SelectedItem() const
{
    return m_model->ItemId(SelectedRow());
}

QVector<qint32> CTopView::SelectedItems() const
{
    QVector<qint32> ids;
    for (const int row : SelectedRows())
        ids << m_model->ItemId(row);
    return ids;
}

bool CTopView::IsQuickFilterBusy() const
{
    return m_pQuickFilter->IsBusy();
}

CTopView::KeptSelection CTopView::KeepSelection() const
{
    KeptSelection kept;
    kept.selected = SelectedItems();
    kept.currentRow = SelectedRow();
    kept.current = m_model->ItemId(kept.currentRow);
    return kept;
}

void CTopView::RestoreSelection(const KeptSelection &kept)
{
    const int rows = m_model->rowCount();
    const int lastColumn = m_model->columnCount() - 1;
    if (rows == 0 || lastColumn < 0)
        return;
    const QSet<qint32> wanted(kept.selected.cbegin(), kept.selected.cend());
    QItemSelection selection;
    int currentRow = -1;
    int runStart = -1;
    const auto endRun = [&](int lastRow) {
        if (runStart >= 0)
            selection.select(m_model->index(runStart, 0), m_model->index(lastRow, lastColumn));
        runStart = -1;
    };
    for (int row = 0; row < rows; ++row) {
        const qint32 id = m_model->ItemId(row);
        if (id == kept.current)
            currentRow = row;
        if (!wanted.contains(id))
            endRun(row - 1);
        else if (runStart < 0)
            runStart = row;
    }
    endRun(rows - 1);
    if (currentRow < 0) {
        currentRow = qBound(0, kept.currentRow, rows - 1);
        selection = QItemSelection(m_model->index(currentRow, 0), m_model->index(currentRow, lastColumn));
    }
    const QSignalBlocker quiet(m_list);
    const QModelIndex current = m_model->index(currentRow, 0);
    m_list->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    m_list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_list->scrollTo(current);
}

void CTopView::OnFolderSelected(int kind, const FolderData *folder)
{
    StoreLayout();
    {
        const QSignalBlocker quiet(m_list); // the refresh below tells the detail pane
        RemoveColumns();
        m_doc.SetFolderKind(kind);
        BuildColumns();
    }
    const QString column = FolderColumn(kind);
    if (!folder || kind == FOLDER_ALL || kind == FOLDER_RECYCLEBIN) {
        m_caption->setText(CCollectionDoc::GetCollectionName());
        m_doc.SetFilter(ItemFilter());
        OnRefresh();
    } else {
        m_doc.SetFilter(column.isEmpty() ? ItemFilter() : ItemFilter::ForFolder(column, folder->id));
        OnRefresh();
        m_caption->setText(folder->name);
    }
    CSortHeaderCtrl &header = m_list->Header();
    header.SetSortImage(header.m_nSortColumn, header.m_bNextDescending);
}

void CTopView::OnRefresh()
{
    Refill(KeepSelection());
}

void CTopView::Refill(const KeptSelection &kept)
{
    const CSortHeaderCtrl &header = m_list->Header();
    QStringList fields;
    for (int i = 0; i < header.ColumnInfoCount(); ++i)
        fields << header.GetItemData(i)->field;
    const CMusicRecord &record = m_doc.GetMusicRecord();
    CDatabase *db = m_doc.GetDatabase();
    {
        // The detail pane hears of the new selection once, after the counts.
        const QSignalBlocker quiet(m_list);
        // Opened here, so a fill that fails before its first row still leaves an empty list.
        m_model->BeginRows(int(fields.size()));
        if (db)
            record.FillItemList(db, *m_model, m_doc.GetOrderBy(), m_doc.IsRecycleBin(),
                                m_doc.GetFilter(), fields);
        m_model->EndRows();
        m_pQuickFilter->SetRows(m_model->AllItemIds());
        // The filter stays on: at once with what it knows, brought up to date if the catalog changed.
        std::vector<int> shown;
        if (db && !m_strQuickFilter.isEmpty()) {
            if (m_pQuickFilter->FilterNow(m_strQuickFilter, shown))
                m_model->ShowOnly(std::move(shown));
            if (!m_pQuickFilter->IsIndexCurrent(*db))
                m_pQuickFilter->Start(*db, m_strQuickFilter);
        }
    }
    Q_EMIT displayedCountChanged(m_model->rowCount());
    Q_EMIT totalCountChanged(db ? qMax<qint64>(0, record.CountItems(db, m_doc.IsRecycleBin())) : 0);
    RestoreSelection(kept);
    OnSelChanged();
    m_pFitter->ScheduleFit();
}

void CTopView::OnSelChanged()
{
    Q_EMIT selChanged(SelectedItem());
    Q_EMIT selectedCountChanged(int(SelectedRows().size()));
}

void CTopView::OnQuickFilter(const QString &text)
{
    m_strQuickFilter = text.trimmed();
    CDatabase *db = m_doc.GetDatabase();
    if (m_strQuickFilter.isEmpty() || !db) {
        m_pQuickFilter->SetRows(m_model->AllItemIds()); // drops an answer on its way
        if (!m_model->IsShowingAll())
            ShowQuickFilterRows({});
        return;
    }
    m_pQuickFilter->Start(*db, m_strQuickFilter);
}

void CTopView::ShowQuickFilterRows(const std::vector<int> &rows)
{
    const KeptSelection kept = KeepSelection();
    {
        const QSignalBlocker quiet(m_list);
        if (m_strQuickFilter.isEmpty())
            m_model->ShowAll();
        else
            m_model->ShowOnly(rows);
    }
    RestoreSelection(kept);
    Q_EMIT displayedCountChanged(m_model->rowCount());
    OnSelChanged();
}

void CTopView::OnCatalogChanged()
{
    m_pQuickFilter->Reset();
}

void CTopView::OnSelectAll()
{
    m_list->selectAll();
}

void CTopView::OnEditItem()
{
    const qint32 id = SelectedItem();
    if (!m_doc.IsRecycleBin() && id != -1)
        Q_EMIT editItemRequested(id);
}

void CTopView::OnDuplicateItem()
{
    const qint32 id = SelectedItem();
    if (!m_doc.IsRecycleBin() && id != -1)
        Q_EMIT duplicateItemRequested(id);
}

void CTopView::OnNewItem()
{
    if (!m_doc.IsRecycleBin())
        Q_EMIT newItemRequested();
}

void CTopView::OnDeleteItem()
{
    const QVector<qint32> ids = SelectedItems();
    if (ids.isEmpty() || !m_doc.GetDatabase())
        return;
    // Outside the recycle bin the posts move there; inside it, they are removed for good.
    const bool permanent = m_doc.IsRecycleBin();
    const QString question = DeleteQuestion(m_doc.GetDatabase(), m_doc.GetMusicRecord(), ids, permanent);
    if (QMessageBox::question(this, QStringLiteral("Delete confirmation"), question,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    CRowsRecorder recorder(m_doc.GetDatabase(), PostGroups(ids, permanent), false);
    if (ItemBatch::DeleteItems(m_doc.GetDatabase(), m_doc.GetMusicRecord(), ids, permanent))
        m_doc.GetUndoStack().Push(recorder.Finish([permanent](int count) {
            return PostsCommandName(permanent ? QStringLiteral("Remove") : QStringLiteral("Delete"), count);
        }));
    else
        QMessageBox::warning(this, QStringLiteral("Delete Post"),
                             QStringLiteral("The selected posts could not be deleted; none of them was changed."));
    OnRefresh();
}

void CTopView::OnUndoDelete()
{
    const QVector<qint32> ids = SelectedItems();
    if (ids.isEmpty() || !m_doc.GetDatabase())
        return;
    CRowsRecorder recorder(m_doc.GetDatabase(), PostGroups(ids, false), false);
    if (ItemBatch::RestoreItems(m_doc.GetDatabase(), m_doc.GetMusicRecord(), ids))
        m_doc.GetUndoStack().Push(
            recorder.Finish([](int count) { return PostsCommandName(QStringLiteral("Restore"), count); }));
    else
        QMessageBox::warning(this, QStringLiteral("Undo Delete"),
                             QStringLiteral("The selected posts could not be restored; none of them was changed."));
    OnRefresh();
}

bool CTopView::OutputItems(QVector<qint32> &ids) const
{
    const std::vector<int> rows = SelectedRows();
    ids.clear();
    if (rows.size() > 1) {
        for (const int row : rows)
            ids << m_model->ItemId(row);
        return true;
    }
    if (m_model->IsShowingAll())
        return false;
    for (int row = 0; row < m_model->rowCount(); ++row)
        ids << m_model->ItemId(row);
    return true;
}

void CTopView::OnSortColumn(int column)
{
    CSortHeaderCtrl &header = m_list->Header();
    const int count = header.ColumnInfoCount();
    const QString word = header.m_bNextDescending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    QString order;
    const ColumnInfo *info = header.GetItemData(column);
    m_strSortField = info ? info->field : QString();
    if (info) {
        if (count == 1) {
            order = info->field + QLatin1Char(' ') + word;
        } else if (const ColumnInfo *next =
                       header.GetItemData(column == count - 1 ? column - 1 : column + 1)) {
            order = QStringLiteral("%1 %2, %3 %2").arg(info->field, word, next->field);
        }
    }
    m_doc.SetOrderBy(order);
    header.SetSortImage(column, !header.m_bNextDescending);
    OnRefresh();
}

void CTopView::SortAtHeaderPoint(int nextDescending)
{
    CSortHeaderCtrl &header = m_list->Header();
    header.m_bNextDescending = nextDescending;
    const int column = header.logicalIndexAt(m_list->m_ptHeader);
    if (column >= 0)
        OnSortColumn(column);
}

void CTopView::OnSortAscending()
{
    SortAtHeaderPoint(0);
}

void CTopView::OnSortDescending()
{
    SortAtHeaderPoint(1);
}

void CTopView::OnColumnCommand(int commandId)
{
    ColumnTable &table = m_doc.GetColumnTable();
    for (int i = 0; i < table.Count(); ++i) {
        if (int(table.At(i).commandId) != commandId)
            continue;
        StoreLayout();
        table.ToggleShown(i);
        const KeptSelection kept = KeepSelection(); // the columns go, and the rows with them
        {
            const QSignalBlocker quiet(m_list); // the refresh below tells the detail pane
            RemoveColumns();
            BuildColumns();
        }
        CSortHeaderCtrl &header = m_list->Header();
        header.SetSortImage(header.m_nSortColumn, header.m_bNextDescending);
        Refill(kept);
        return;
    }
}

void CTopView::OnListContextMenu(const QPoint &globalPos, bool inHeader)
{
    if (inHeader) {
        m_pHeaderMenu->exec(globalPos);
        return;
    }
    QMenu *menu = m_doc.IsRecycleBin() ? m_pRecycleBinMenu : m_pListMenu;
    if (menu)
        menu->exec(globalPos);
}

void CTopView::OnSettingsChanged()
{
    const CSettings &settings = m_doc.Settings();
    m_list->ApplyListStyles(settings.ShowGridlines() != 0, settings.FullrowSelect() != 0,
                            settings.HotTrack() != 0);
}
