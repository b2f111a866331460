/*
 * Presents a FolderImportPlan as a read-only table for a view. The plan is held by reference and
 * read on each call, so it must outlive the model and keep its rows while shown, since no change
 * signals are sent. Its items, tracks, folders and duplicate lists run in parallel: row 2 takes
 * entry 2 of each.
 */
#include "FolderAlbumsModel.h"

#include "musicfolder/FolderImport.h"

#include <QDir>

namespace {

// The order here is the order on screen; ColumnCount stays last so that it equals the number of
// columns, 5.
enum Column { ArtistColumn, TitleColumn, TracksColumn, FolderColumn, StatusColumn, ColumnCount };

} // namespace

CFolderAlbumsModel::CFolderAlbumsModel(const FolderImportPlan &plan, QObject *parent)
    : QAbstractTableModel(parent), m_plan(plan)
{
}

int CFolderAlbumsModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : int(m_plan.items.size());
}

int CFolderAlbumsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CFolderAlbumsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_plan.items.size())
        return QVariant();
    const int row = index.row();
    // Answered before the role filter below, which would return an empty value for alignment.
    if (role == Qt::TextAlignmentRole && index.column() == TracksColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case ArtistColumn: return m_plan.items.at(row).artistName;
    case TitleColumn: return m_plan.items.at(row).title;
    case TracksColumn: return int(m_plan.tracks.at(row).size());
    case FolderColumn: return QDir::toNativeSeparators(m_plan.folders.at(row));
    case StatusColumn:
        return m_plan.duplicate.at(row) ? QStringLiteral("already in the catalog") : QStringLiteral("new");
    default: return QVariant();
    }
}

QVariant CFolderAlbumsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case ArtistColumn: return QStringLiteral("Artist");
    case TitleColumn: return QStringLiteral("Title");
    case TracksColumn: return QStringLiteral("Tracks");
    case FolderColumn: return QStringLiteral("Folder");
    case StatusColumn: return QStringLiteral("Status");
    default: return QVariant();
    }
}
