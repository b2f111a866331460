/*
 * Shows the current folder's items under a caption and keeps list, document and listeners in step.
 * A folder change stores the old column layout, rebuilds the columns, sets the document's filter
 * and ends in Refill, which queries the catalog for the fields named by the header. The columns
 * must therefore be built before a refill. The quick filter works on top of the loaded rows and
 * can answer later through ShowQuickFilterRows. While rows change, the list's signals are blocked,
 * and OnSelChanged then reports the final selection.
 */
#include "TopView.h"

#include "ColumnFitter.h"
#include "ColumnsMenu.h"
#include "ItemListCtrl.h"
#include "ItemListModel.h"
#include "QuickFilterRunner.h"
#include "SortHeaderCtrl.h"
#include "document/CollectionDoc.h"
#include "settings/ProgramInfo.h"
#include "settings/Settings.h"
#include "support/ColorRef.h"

#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The reference column a folder of this kind filters on; empty for any other kind.
QString FolderColumn(int kind)
{
    // An empty result makes OnFolderSelected use a filter without conditions, so a kind not listed
    // here shows its items unfiltered.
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
    // Only the first sort key counts: "a DESC, b DESC" gives 0, while "a ASC, b ASC" and an empty
    // order give 1. The blank before DESC keeps a field whose name merely ends in those letters
    // from matching.
    const QString first = order.section(QLatin1Char(','), 0, 0).trimmed();
    return first.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive) ? 0 : 1;
}

} // namespace

// Builds the pane without columns or rows; both arrive with the first OnFolderSelected. The sort
// field has to be known by then, because BuildColumns uses it to find the arrow's column.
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
    // Folder names are shown as the caption, so text that looks like markup must appear literally.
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
    // An index outside the shown columns yields an empty field, and then no column carries the
    // arrow.
    if (m_strSortField.isEmpty())
        m_strSortField = m_doc.GetColumnTable().ShownFields().value(m_doc.Settings().OrderByColumn());
    m_list->Header().m_bNextDescending = NextDescendingFor(m_doc.GetOrderBy());
}

// The child widgets are still alive in this body, so the header can be read for the layout. The
// document is written to here and must outlive the pane.
CTopView::~CTopView()
{
    m_doc.Settings().SetOrderByField(m_strSortField);
    StoreLayout();
}

QString CTopView::Caption() const
{
    return m_caption->text();
}

// Stores the pointers only; this class does not delete the menus. Until this is called they are
// null and a right click on the rows opens nothing.
void CTopView::SetContextMenus(QMenu *listMenu, QMenu *recycleBinMenu)
{
    m_pListMenu = listMenu;
    m_pRecycleBinMenu = recycleBinMenu;
}

bool CTopView::IsQuickFilterBusy() const
{
    return m_pQuickFilter->IsBusy();
}

void CTopView::OnFolderSelected(int kind, const FolderData *folder)
{
    // Has to come before RemoveColumns, which empties the column infos the layout is read from. On
    // the first call there are no columns yet and nothing is stored.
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
        // The filter is set before the refresh because Refill takes it from the document.
        m_doc.SetFilter(ItemFilter());
        OnRefresh();
    } else {
        m_doc.SetFilter(column.isEmpty() ? ItemFilter() : ItemFilter::ForFolder(column, folder->id));
        OnRefresh();
        m_caption->setText(folder->name);
    }
    // BuildColumns has set m_nSortColumn to the column of the sort field, or to -1 when that field
    // is not shown; the arrow is drawn from it here.
    CSortHeaderCtrl &header = m_list->Header();
    header.SetSortImage(header.m_nSortColumn, header.m_bNextDescending);
}

// The argument is evaluated first, so the selection is captured before Refill empties the model.
void CTopView::OnRefresh()
{
    Refill(KeepSelection());
}

// Loads the rows anew, reapplies the quick filter, reports the counts and then restores the
// selection. The caller passes the selection in because it may have to be taken before the
// columns, and the rows with them, are removed.
void CTopView::Refill(const KeptSelection &kept)
{
    const CSortHeaderCtrl &header = m_list->Header();
    QStringList fields;
    // The fields follow the header's logical columns, the same order in which BuildColumns gave
    // the model its titles.
    for (int i = 0; i < header.ColumnInfoCount(); ++i)
        fields << header.GetItemData(i)->field;
    const CMusicRecord &record = m_doc.GetMusicRecord();
    CDatabase *db = m_doc.GetDatabase();
    {
        // The detail pane hears of the new selection once, after the counts.
        const QSignalBlocker quiet(m_list);
        // Opened here, so a fill that fails before its first row still leaves an empty list.
        m_model->BeginRows(int(fields.size()));
        // Without an open database the fill is skipped, leaving an empty list and counts of 0.
        if (db)
            record.FillItemList(db, *m_model, m_doc.GetOrderBy(), m_doc.IsRecycleBin(),
                                m_doc.GetFilter(), fields);
        m_model->EndRows();
        m_pQuickFilter->SetRows(m_model->AllItemIds());
        // The filter stays on: at once with what it knows, brought up to date if the catalog changed.
        std::vector<int> shown;
        if (db && !m_strQuickFilter.isEmpty()) {
            // FilterNow answers from what the runner already holds, so the filter does not flicker
            // off during a refill. If that knowledge is out of date, Start below delivers a newer
            // answer through ShowQuickFilterRows.
            if (m_pQuickFilter->FilterNow(m_strQuickFilter, shown))
                m_model->ShowOnly(std::move(shown));
            if (!m_pQuickFilter->IsIndexCurrent(*db))
                m_pQuickFilter->Start(*db, m_strQuickFilter);
        }
    }
    Q_EMIT displayedCountChanged(m_model->rowCount());
    // The total ignores the folder and the quick filter and depends only on the recycle bin scope.
    // A negative count is reported as 0.
    Q_EMIT totalCountChanged(db ? qMax<qint64>(0, record.CountItems(db, m_doc.IsRecycleBin())) : 0);
    RestoreSelection(kept);
    // RestoreSelection works with the list's signals blocked, so the listeners are told
    // explicitly.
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
    // Text made only of blanks becomes empty and so turns the filter off.
    m_strQuickFilter = text.trimmed();
    CDatabase *db = m_doc.GetDatabase();
    if (m_strQuickFilter.isEmpty() || !db) {
        m_pQuickFilter->SetRows(m_model->AllItemIds()); // drops an answer on its way
        // With an empty text, ShowQuickFilterRows ignores its argument and shows all rows. If
        // nothing is hidden, the call is skipped and the selection stays untouched.
        if (!m_model->IsShowingAll())
            ShowQuickFilterRows({});
        return;
    }
    m_pQuickFilter->Start(*db, m_strQuickFilter);
}

// Applies the runner's answer. The selection is kept by post, since hiding or showing rows changes
// their numbers.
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

void CTopView::OnListContextMenu(const QPoint &globalPos, bool inHeader)
{
    if (inHeader) {
        m_pHeaderMenu->exec(globalPos);
        return;
    }
    // The menu is chosen on opening, so it follows the folder that is current at that moment.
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
