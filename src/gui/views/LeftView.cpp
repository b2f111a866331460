/*
 * Builds the folder tree and turns the user's choice of a node into folderSelected. OnRefresh
 * throws away all nodes and rebuilds them from the document's grouping, with post counts if the
 * settings ask for them and a database is open. Changes of the current node made by the code
 * itself run under m_bProgramChange, so that OnCurrentItemChanged announces only the others.
 * Folder data lives inside the nodes, and a pointer sent with the signal therefore dies at the
 * next rebuild.
 */
#include "LeftView.h"

#include "document/CollectionDoc.h"
#include "settings/Settings.h"
#include "storage/FolderCounts.h"
#include "storage/Lookups.h"
#include "support/ColorRef.h"
#include "support/KeyboardContextMenu.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QTreeWidgetItemIterator>

namespace {

// A node that owns its folder data, so the address handed to the list stays valid while the
// node exists.
class CFolderNode final : public QTreeWidgetItem
{
public:
    // A type of its own lets NodeData tell these nodes from plain tree items before it casts.
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    CFolderNode(const QString &text, const QIcon &icon, const FolderData &data)
        : QTreeWidgetItem(kType), m_data(data)
    {
        setText(0, text);
        // A narrow tree cuts long names; the list's cells show theirs the same way.
        setToolTip(0, text);
        setIcon(0, icon);
    }

    FolderData m_data;
};

const LookupTable *TableOfGrouping(int kind)
{
    switch (kind) {
    case FOLDER_ARTIST: return &Lookups::Artists;
    case FOLDER_GENRE: return &Lookups::Categories;
    case FOLDER_MEDIATYPE: return &Lookups::Types;
    case FOLDER_LANGUAGE: return &Lookups::Languages;
    case FOLDER_COUNTRY: return &Lookups::Countries;
    // Any other grouping has no lookup table, and the tree then shows just the root and the
    // recycle bin.
    default: return nullptr;
    }
}

QIcon LookupIcon()
{
    QIcon icon(QStringLiteral(":/icons/folder.svg"));
    icon.addFile(QStringLiteral(":/icons/folder-open.svg"), QSize(), QIcon::Selected);
    return icon;
}

} // namespace

CLeftView::CLeftView(CCollectionDoc &doc, QWidget *parent)
    : QTreeWidget(parent), m_doc(doc)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true); // the node under the mouse is highlighted
    setIconSize(QSize(16, 16));
    OnSettingsChanged();
    EnableKeyboardContextMenu(*this);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { OnCurrentItemChanged(current); });
}

const FolderData *CLeftView::NodeData(const QTreeWidgetItem *node)
{
    if (!node || node->type() != CFolderNode::kType)
        return nullptr;
    return &static_cast<const CFolderNode *>(node)->m_data;
}

void CLeftView::OnRefresh()
{
    // clear() and the later setCurrentItem() can change the current item. Without the flag, a
    // rebuild could announce a folder nobody picked.
    m_bProgramChange = true;
    clear();
    QString rootText = CCollectionDoc::GetCollectionName();
    if (const CDatabase *db = m_doc.GetDatabase(); db && !db->FileName().isEmpty())
        rootText += QStringLiteral(" - ") + QFileInfo(db->FileName()).fileName();
    CDatabase *db = m_doc.GetDatabase();
    const bool counts = m_doc.Settings().ShowFolderCounts() && db;
    // "Kestrel Avenue (3)": the posts outside the recycle bin.
    const auto counted = [counts](const QString &text, qint64 count) {
        // A negative count stands for "not known" and leaves the bare name, while 0 is a real
        // count and shows as "(0)".
        return counts && count >= 0 ? QStringLiteral("%1 (%2)").arg(text).arg(count) : text;
    };
    const CMusicRecord &record = m_doc.GetMusicRecord();
    auto *root = new CFolderNode(counted(rootText, counts ? record.CountItems(db, false) : -1),
                                 QIcon(QStringLiteral(":/icons/root.svg")), FolderData{FOLDER_ALL, -1, QString()});
    // The root joins the tree before it is filled, because setExpanded() has no effect on an item
    // that is in no tree.
    addTopLevelItem(root);
    const int grouping = CCollectionDoc::GetTreeGrouping();
    if (const LookupTable *table = TableOfGrouping(grouping)) {
        QVector<FolderData> folders;
        FillLookupTree(db, *table, FolderKind(grouping), false, folders);
        QHash<qint32, qint64> posts;
        // When the count fails, every value keeps its bare name instead of a misleading 0. When it
        // succeeds, a value absent from the hash has no posts, and value() gives 0 for it.
        const bool known = counts && CountPostsByValue(db, *table, posts);
        const QIcon icon = LookupIcon();
        QList<QTreeWidgetItem *> children;
        children.reserve(folders.size());
        for (const FolderData &folder : std::as_const(folders))
            children << new CFolderNode(counted(folder.name, known ? posts.value(folder.id) : -1), icon, folder);
        root->addChildren(children);
        root->setExpanded(true);
    }
    addTopLevelItem(new CFolderNode(counted(QStringLiteral("Recycle Bin"), counts ? record.CountItems(db, true) : -1),
                                    QIcon(QStringLiteral(":/icons/recycle.svg")),
                                    FolderData{FOLDER_RECYCLEBIN, -1, QString()}));
    // Done while the flag is still set, so dropping the current node stays silent too.
    setCurrentItem(nullptr);
    clearSelection();
    m_bProgramChange = false;
}

void CLeftView::OnSelectFolder(int kind)
{
    // Pre-order: a node's children are searched before its next sibling.
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        const FolderData *folder = NodeData(*it);
        if (folder && folder->kind == kind) {
            // Silences only the change of node; the signal after the loop is then the single
            // announcement, and its null folder tells receivers that the program chose the kind.
            m_bProgramChange = true;
            setCurrentItem(*it);
            m_bProgramChange = false;
            break;
        }
    }
    Q_EMIT folderSelected(kind, nullptr);
}

void CLeftView::OnCurrentItemChanged(QTreeWidgetItem *current)
{
    if (m_bProgramChange)
        return;
    const FolderData *folder = NodeData(current);
    // The pointer leads into the node itself, so a receiver that keeps it must let go before the
    // next OnRefresh. A kind of -1 is not announced.
    if (folder && folder->kind != -1)
        Q_EMIT folderSelected(folder->kind, folder);
}

void CLeftView::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_pContextMenu)
        m_pContextMenu->exec(event->globalPos());
    event->accept();
}

void CLeftView::OnSettingsChanged()
{
    // A default-made palette holds the application's colors. Taking the fallbacks from palette()
    // instead would hand back the colors set by an earlier call, and a removed setting would never
    // return to the default.
    const QPalette system;
    QPalette pal = palette();
    const int back = m_doc.Settings().TreeBkColor(QColorToColorRef(system.color(QPalette::Base)));
    const int text = m_doc.Settings().TreeTextColor(QColorToColorRef(system.color(QPalette::Text)));
    pal.setColor(QPalette::Base, ColorRefToQColor(back));
    pal.setColor(QPalette::Text, ColorRefToQColor(text));
    setPalette(pal);
}
