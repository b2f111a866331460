#pragma once

#include "document/ColumnTable.h"
#include "storage/CatalogRekey.h"
#include "storage/Database.h"
#include "storage/ItemFilter.h"
#include "storage/MusicRecord.h"
#include "undo/UndoStack.h"

#include <QString>
#include <memory>

class CSettings;
class ICatalogChooser;
class ICatalogKeyring;

// The one document of the program: owns the open catalog and the item record, and holds what
// the views share (current folder kind, filter, sort order, column table). Constructing it
// chooses and opens the catalog (the one named on the command line, else the last one);
// destroying it saves the settings it owns.
class CCollectionDoc
{
public:
    // Catalogs with a password of their own find it in the keyring when one is given.
    CCollectionDoc(CSettings &settings, ICatalogChooser &chooser, const QString &commandLineCatalog = QString(),
                   ICatalogKeyring *keyring = nullptr);
    ~CCollectionDoc();
    CCollectionDoc(const CCollectionDoc &) = delete;
    CCollectionDoc &operator=(const CCollectionDoc &) = delete;

    // Null while no catalog is open.
    CDatabase *GetDatabase() const { return m_pDB.get(); }
    const CMusicRecord &GetMusicRecord() const { return m_musicRecord; }
    CSettings &Settings() { return m_settings; }
    // The session's commands on the open catalog, for Edit > Undo and Redo.
    CUndoStack &GetUndoStack() { return m_undo; }

    bool IsRecycleBin() const;
    static QString GetCollectionName();
    ColumnTable &GetColumnTable() { return m_columns; }

    QString GetOrderBy() const { return m_strOrderBy; }
    void SetOrderBy(const QString &order) { m_strOrderBy = order; }
    const ItemFilter &GetFilter() const { return m_filter; }
    void SetFilter(const ItemFilter &filter) { m_filter = filter; }
    // What prints and exports list: the filter's posts, or only the chosen ones of them.
    ItemFilter GetOutputFilter() const { return m_bOutputChosen ? m_filter.OnlyItems(m_outputIds) : m_filter; }
    void SetOutputItems(bool chosen, const QVector<qint32> &ids)
    {
        m_bOutputChosen = chosen;
        m_outputIds = ids;
    }
    int GetFolderKind() const { return m_nFolderKind; }
    void SetFolderKind(int kind) { m_nFolderKind = kind; }
    // The kind the folder tree groups by ("CurrentView").
    static int GetTreeGrouping();
    static void SetTreeGrouping(int kind);

    // The default key: the password of every catalog that has none of its own.
    QString GetConnectText() const;
    // The open catalog has a password of its own, not the default key.
    bool HasOwnPassword() const;
    // Whether password is the one the open catalog was opened with.
    bool IsCatalogPassword(const QString &password) const;
    // Gives the open catalog a new password (empty: back to the default key), re-keyed in place;
    // remember keeps it in the keyring. False when it was not changed (the reason was shown);
    // the catalog is then open with its old password, or none is open when it could not reopen.
    bool ChangeCatalogPassword(const QString &password, bool remember,
                               const CatalogRekey::Progress &progress = {});

    // Open Database: true when the chosen catalog is open. Cancel changes nothing; a failed
    // open leaves no catalog open.
    bool OpenCatalogDialog();
    // New Database: true when the new catalog is open. A failed template copy changes nothing.
    bool NewDatabase();
    // Compacts the open catalog in place, then offers to convert a catalog with the older
    // 1 KB encrypted pages; false when nothing was compacted or a conversion failed.
    bool CompactDatabase();

private:
    // With a known key (a new catalog's) nothing is looked up or asked.
    bool OpenCatalog(const QString &path, const QString &knownKey = QString());
    void OpenStartupCatalog(const QString &commandLineCatalog);

    CSettings &m_settings;
    ICatalogChooser &m_chooser;
    ICatalogKeyring *m_pKeyring = nullptr;
    int m_nFolderKind = -1;
    std::unique_ptr<CDatabase> m_pDB;
    CMusicRecord m_musicRecord;
    ColumnTable m_columns;
    QString m_strOrderBy;
    ItemFilter m_filter;
    bool m_bOutputChosen = false;
    QVector<qint32> m_outputIds;
    CUndoStack m_undo;
};
