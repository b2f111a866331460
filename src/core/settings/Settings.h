#pragma once

#include "net/ProxySetting.h"

#include <QRect>
#include <QSettings>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

// The one owner of the settings index: every section, value name and default of the program.
// No other code spells a key. The store is a per-user INI file,
// $XDG_CONFIG_HOME/Norvane Data/Calyx Music/Collection.ini; reading an absent value gives its
// default and nothing is written until a setter is called.
// Colours keep the 0x00BBGGRR layout; where the default is a system colour the caller passes it.
class CSettings
{
public:
    CSettings();                               // the user's store
    explicit CSettings(const QString &iniPath); // an explicit file (tests, tools)

    static QString DefaultFilePath();

    // "Settings"
    QString LastDatabase() const;
    void SetLastDatabase(const QString &path);
    QString OrderBy() const;
    void SetOrderBy(const QString &order);
    QString CatalogPassword() const; // read only: never written by the program
    static QString DefaultCatalogPassword(); // the key of the shipped template catalog
    int CurrentView() const;
    void SetCurrentView(int folderKind);
    // "Settings": whether the folder tree shows each folder's number of posts
    bool ShowFolderCounts() const;
    void SetShowFolderCounts(bool on);
    // The result column of the sorted list column; empty when none was stored yet.
    QString OrderByField() const;
    // Stores the field and drops the older "OrderByColumn" index, read once to convert it.
    void SetOrderByField(const QString &field);
    int OrderByColumn() const;
    int DisableTips() const;
    void SetDisableTips(int disable);
    int LastTip() const;
    void SetLastTip(int tip);
    int TreeBkColor(int systemWindowColor) const;
    void SetTreeBkColor(int color);
    int TreeTextColor(int systemWindowTextColor) const;
    void SetTreeTextColor(int color);
    int TbText() const;
    void SetTbText(int mode);
    int MenuStyle(int defaultStyle) const;
    QString FreedbDrive() const;
    void SetFreedbDrive(const QString &drive);
    void RemoveFreedbDrive();

    // "Settings": the CDDB server
    QString FreedbServer() const;
    void SetFreedbServer(const QString &host);
    int FreedbPort() const;
    void SetFreedbPort(int port);
    QString FreedbPath() const;
    void SetFreedbPath(const QString &path);
    int FreedbTimeout() const;
    void SetFreedbTimeout(int milliseconds);
    QString FreedbEmail() const;
    void SetFreedbEmail(const QString &email);
    int FreedbProto() const;
    void SetFreedbProto(int level);

    // "Settings": the addresses of the about box and the Internet menu
    QString SupportAddress() const;
    QString WebAddress() const;

    // "Settings": the MusicBrainz web service and the Cover Art Archive
    QString MusicBrainzServer() const;
    void SetMusicBrainzServer(const QString &url);
    QString CoverArtServer() const;
    void SetCoverArtServer(const QString &url);

    // "Internet": the proxy of every request the program sends (none unless one is set)
    CProxySetting Proxy() const;
    void SetProxy(const CProxySetting &proxy);

    // "General": the list styles
    int ShowGridlines() const;
    void SetShowGridlines(int on);
    int FullrowSelect() const;
    void SetFullrowSelect(int on);
    int HotTrack() const;
    void SetHotTrack(int on);

    // "WindowPos"
    struct WindowPos
    {
        int left = 0, top = 0, right = 0, bottom = 0;
        int cmd = 1;
        int treeWidth = 180;
    };
    WindowPos WindowPlacement() const;
    void SetWindowPlacement(const WindowPos &pos);

    // "TrackEditor": the size the track editor closed with before dialogs remembered their
    // geometry (kept for those who have it); invalid when never stored.
    QSize TrackEditorSize() const;

    // "DialogGeometry": where a dialog, by its object name, last closed (its inner area on the
    // screen); invalid when never stored or unreadable.
    QRect DialogGeometry(const QString &dialogName) const;
    void SetDialogGeometry(const QString &dialogName, const QRect &geometry);

    // "Templates"
    QString ItemDetailView() const;
    void SetItemDetailView(const QString &path);
    QString PrintXsl() const;
    void SetPrintXsl(const QString &path);

    // The image folder, in the general group; never written by the program (tools and tests may).
    QString ImagePath() const;
    void SetImagePath(const QString &path);

    // "ColumnOrder", "ColumnWidth", "ColumnShow", one value per column title.
    int ColumnOrder(const QString &title, int defaultOrder) const;
    void SetColumnOrder(const QString &title, int order);
    // A width not stored reads as 100.
    int ColumnWidth(const QString &title) const;
    // Nothing when no width is stored for the column.
    std::optional<int> StoredColumnWidth(const QString &title) const;
    void SetColumnWidth(const QString &title, int width);
    int ColumnShow(const QString &title, int defaultShown) const;
    void SetColumnShow(const QString &title, int shown);

    void Sync();
    QSettings &Store() { return *m_pStore; }

private:
    int ReadInt(const QString &key, int defaultValue) const;
    QString ReadText(const QString &key, const QString &defaultValue) const;
    void Write(const QString &key, const QVariant &value);

    std::unique_ptr<QSettings> m_pStore;
};
