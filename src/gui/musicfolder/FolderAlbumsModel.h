#pragma once

#include <QAbstractTableModel>

struct FolderImportPlan;

// The albums of a folder import's plan, one row each: artist, title, tracks, folder and
// whether the catalog has it already.
class CFolderAlbumsModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    CFolderAlbumsModel(const FolderImportPlan &plan, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const FolderImportPlan &m_plan;
};
