/*
 * Maps each setting to a key and a default in one QSettings INI store. Most getters go through
 * ReadInt or ReadText, which supply the default, and setters go through Write, which changes the
 * store in memory until QSettings saves it. No value is cached in the class, so a getter sees what
 * a setter stored just before. A getter and its setter spell the same key separately, so a renamed
 * key must be changed in both, and values under the old name are then no longer found.
 */
#include "Settings.h"

#include "ProgramInfo.h"

#include <QStandardPaths>

namespace {

// The slash makes the section a QSettings group: "Settings" and "OrderBy" give "Settings/OrderBy",
// the entry OrderBy under [Settings] in the file.
QString Key(const char *section, const QString &value)
{
    return QLatin1String(section) + QLatin1Char('/') + value;
}

QString Key(const char *section, const char *value)
{
    return Key(section, QLatin1String(value));
}

} // namespace

// Delegates, so the user's store gets the same atomic saving as an explicit file.
CSettings::CSettings()
    : CSettings(DefaultFilePath())
{
}

// A file that does not exist yet is no error: the store is empty and the getters give their
// defaults.
CSettings::CSettings(const QString &iniPath)
    : m_pStore(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
    // The file is written beside and renamed over the old one: a kill or a full disk never
    // leaves it half written (also where the folder cannot take a new file: then nothing is saved).
    m_pStore->setAtomicSyncRequired(true);
}

// The generic location does not add the application's or organisation's name, so the path does not
// depend on what QCoreApplication was told; the folders are spelled out here instead.
QString CSettings::DefaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Norvane Data/Calyx Music/Collection.ini");
}

// INI values come back as text, so the conversion can fail. toInt() then gives 0, which could pass
// for a real setting; the ok flag turns it into the default. A port stored as "abc" therefore
// reads as 80.
int CSettings::ReadInt(const QString &key, int defaultValue) const
{
    bool ok = false;
    const int value = m_pStore->value(key, defaultValue).toInt(&ok);
    return ok ? value : defaultValue;
}

// The default stands in only for an absent key. A value stored as empty text comes back empty.
QString CSettings::ReadText(const QString &key, const QString &defaultValue) const
{
    return m_pStore->value(key, defaultValue).toString();
}

// Changes the store in memory; QSettings writes the file later from the event loop, on destruction
// or on Sync().
void CSettings::Write(const QString &key, const QVariant &value)
{
    m_pStore->setValue(key, value);
}

// Writes pending changes now, and also takes in changes that another process has made to the file.
void CSettings::Sync()
{
    m_pStore->sync();
}

// "Settings"
QString CSettings::LastDatabase() const { return ReadText(Key("Settings", "LastDatabase"), QStringLiteral("demo.muf")); }
void CSettings::SetLastDatabase(const QString &path) { Write(Key("Settings", "LastDatabase"), path); }
QString CSettings::OrderBy() const { return ReadText(Key("Settings", "OrderBy"), QStringLiteral("artist_name ASC, title ASC")); }
void CSettings::SetOrderBy(const QString &order) { Write(Key("Settings", "OrderBy"), order); }
QString CSettings::DefaultCatalogPassword() { return QStringLiteral("Rorodo"); }
QString CSettings::CatalogPassword() const { return ReadText(Key("Settings", "CatalogPassword"), DefaultCatalogPassword()); }
int CSettings::CurrentView() const { return ReadInt(Key("Settings", "CurrentView"), 2); }
void CSettings::SetCurrentView(int folderKind) { Write(Key("Settings", "CurrentView"), folderKind); }
// Any number but 0 counts as on; text that is not a number counts as off, through the default.
bool CSettings::ShowFolderCounts() const { return ReadInt(Key("Settings", "ShowFolderCounts"), 0) != 0; }
void CSettings::SetShowFolderCounts(bool on) { Write(Key("Settings", "ShowFolderCounts"), on ? 1 : 0); }
int CSettings::OrderByColumn() const { return ReadInt(Key("Settings", "OrderByColumn"), 0); }
QString CSettings::OrderByField() const { return ReadText(Key("Settings", "OrderByField"), QString()); }
void CSettings::SetOrderByField(const QString &field)
{
    Write(Key("Settings", "OrderByField"), field);
    // Removing an absent key does nothing, so this can run on every save. Afterwards
    // OrderByColumn() gives 0, the same as a stored 0, so a reader has to ask OrderByField()
    // first.
    m_pStore->remove(Key("Settings", "OrderByColumn"));
}
int CSettings::DisableTips() const { return ReadInt(Key("Settings", "DisableTips"), 0); }
void CSettings::SetDisableTips(int disable) { Write(Key("Settings", "DisableTips"), disable); }
// The default -1 keeps "none stored" apart from a stored 0.
int CSettings::LastTip() const { return ReadInt(Key("Settings", "LastTip"), -1); }
void CSettings::SetLastTip(int tip) { Write(Key("Settings", "LastTip"), tip); }
// The caller's colour is only returned, not stored, so a change of the system colours still shows
// until the user picks a colour.
int CSettings::TreeBkColor(int systemWindowColor) const { return ReadInt(Key("Settings", "TreeBkColor"), systemWindowColor); }
void CSettings::SetTreeBkColor(int color) { Write(Key("Settings", "TreeBkColor"), color); }
int CSettings::TreeTextColor(int systemWindowTextColor) const { return ReadInt(Key("Settings", "TreeTextColor"), systemWindowTextColor); }
void CSettings::SetTreeTextColor(int color) { Write(Key("Settings", "TreeTextColor"), color); }
int CSettings::TbText() const { return ReadInt(Key("Settings", "TbText"), 1); }
void CSettings::SetTbText(int mode) { Write(Key("Settings", "TbText"), mode); }
// The class has no setter for this one: a value comes from the file itself or through Store().
int CSettings::MenuStyle(int defaultStyle) const { return ReadInt(Key("Settings", "MenuStyle"), defaultStyle); }
QString CSettings::FreedbDrive() const { return ReadText(Key("Settings", "freedbdrive"), QString()); }
void CSettings::SetFreedbDrive(const QString &drive) { Write(Key("Settings", "freedbdrive"), drive); }
// Takes the key out of the file. FreedbDrive() then gives its empty default, as it would for a
// stored empty text.
void CSettings::RemoveFreedbDrive() { m_pStore->remove(Key("Settings", "freedbdrive")); }

// The CDDB server. freedb.org closed in 2020; gnudb is its public successor. Protocol level 6
// gives UTF-8 replies.
QString CSettings::FreedbServer() const { return ReadText(Key("Settings", "freedbserver"), QStringLiteral("gnudb.gnudb.org")); }
void CSettings::SetFreedbServer(const QString &host) { Write(Key("Settings", "freedbserver"), host); }
int CSettings::FreedbPort() const { return ReadInt(Key("Settings", "freedbport"), 80); }
void CSettings::SetFreedbPort(int port) { Write(Key("Settings", "freedbport"), port); }
QString CSettings::FreedbPath() const { return ReadText(Key("Settings", "freedbpath"), QStringLiteral("/~cddb/cddb.cgi")); }
void CSettings::SetFreedbPath(const QString &path) { Write(Key("Settings", "freedbpath"), path); }
int CSettings::FreedbTimeout() const { return ReadInt(Key("Settings", "freedbtimeout"), 2000); }
void CSettings::SetFreedbTimeout(int milliseconds) { Write(Key("Settings", "freedbtimeout"), milliseconds); }
QString CSettings::FreedbEmail() const { return ReadText(Key("Settings", "freedbemail"), QString()); }
void CSettings::SetFreedbEmail(const QString &email) { Write(Key("Settings", "freedbemail"), email); }
int CSettings::FreedbProto() const { return ReadInt(Key("Settings", "freedbproto"), 6); }
void CSettings::SetFreedbProto(int level) { Write(Key("Settings", "freedbproto"), level); }

// This address and the next have no setter, but an entry in the file still replaces the default.
QString CSettings::SupportAddress() const { return ReadText(Key("Settings", "SupportAddress"), QStringLiteral("mailto:support@calyxmusic.example")); }
QString CSettings::WebAddress() const { return ReadText(Key("Settings", "WebAddress"), QStringLiteral("https://calyxmusic.example/")); }
QString CSettings::MusicBrainzServer() const { return ReadText(Key("Settings", "MusicBrainzServer"), QStringLiteral("https://musicbrainz.org")); }
void CSettings::SetMusicBrainzServer(const QString &url) { Write(Key("Settings", "MusicBrainzServer"), url); }
QString CSettings::CoverArtServer() const { return ReadText(Key("Settings", "CoverArtServer"), QStringLiteral("https://coverartarchive.org")); }
void CSettings::SetCoverArtServer(const QString &url) { Write(Key("Settings", "CoverArtServer"), url); }

// Host and port are filled in whatever the mode is, so a proxy that is switched off keeps its
// address.
CProxySetting CSettings::Proxy() const
{
    CProxySetting proxy;
    const int mode = ReadInt(Key("Internet", "ProxyMode"), CProxySetting::None);
    // Only the known modes are cast to the enum. A stored 7, say, reads as None, so no value
    // outside the enum gets out.
    proxy.mode = mode == CProxySetting::Environment || mode == CProxySetting::Manual ? CProxySetting::Mode(mode)
                                                                                     : CProxySetting::None;
    proxy.host = ReadText(Key("Internet", "ProxyHost"), QString());
    proxy.port = ReadInt(Key("Internet", "ProxyPort"), 8080);
    return proxy;
}

// The mode is stored as its number, so the enum's values must stay as they are for existing files
// to keep their meaning.
void CSettings::SetProxy(const CProxySetting &proxy)
{
    Write(Key("Internet", "ProxyMode"), int(proxy.mode));
    Write(Key("Internet", "ProxyHost"), proxy.host);
    Write(Key("Internet", "ProxyPort"), proxy.port);
}

// "General"
int CSettings::ShowGridlines() const { return ReadInt(Key("General", "ShowGridlines"), 1); }
// QSettings keeps the plain [General] section for keys without a group, so this group appears in
// the file as [%General].
void CSettings::SetShowGridlines(int on) { Write(Key("General", "ShowGridlines"), on); }
int CSettings::FullrowSelect() const { return ReadInt(Key("General", "FullrowSelect"), 1); }
void CSettings::SetFullrowSelect(int on) { Write(Key("General", "FullrowSelect"), on); }
int CSettings::HotTrack() const { return ReadInt(Key("General", "HotTrack"), 1); }
void CSettings::SetHotTrack(int on) { Write(Key("General", "HotTrack"), on); }

// "WindowPos"
CSettings::WindowPos CSettings::WindowPlacement() const
{
    // Each value falls back on its own, so a section with gaps gives a mix of stored and default
    // values. With nothing stored the rectangle is empty, all four sides 0. The defaults 1 and 180
    // repeat those of the struct and should change together with them.
    WindowPos pos;
    pos.left = ReadInt(Key("WindowPos", "Left"), 0);
    pos.top = ReadInt(Key("WindowPos", "Top"), 0);
    pos.right = ReadInt(Key("WindowPos", "Right"), 0);
    pos.bottom = ReadInt(Key("WindowPos", "Bottom"), 0);
    pos.cmd = ReadInt(Key("WindowPos", "Cmd"), 1);
    pos.treeWidth = ReadInt(Key("WindowPos", "TreeWidth"), 180);
    return pos;
}

void CSettings::SetWindowPlacement(const WindowPos &pos)
{
    Write(Key("WindowPos", "Left"), pos.left);
    Write(Key("WindowPos", "Top"), pos.top);
    Write(Key("WindowPos", "Right"), pos.right);
    Write(Key("WindowPos", "Bottom"), pos.bottom);
    Write(Key("WindowPos", "Cmd"), pos.cmd);
    Write(Key("WindowPos", "TreeWidth"), pos.treeWidth);
}

// "TrackEditor"
QSize CSettings::TrackEditorSize() const
{
    // QSize is valid only when both sides are 0 or more, so one missing value is enough to make
    // the size invalid.
    return QSize(ReadInt(Key("TrackEditor", "Width"), -1), ReadInt(Key("TrackEditor", "Height"), -1));
}

// "DialogGeometry"
QRect CSettings::DialogGeometry(const QString &dialogName) const
{
    // An absent or unreadable entry converts to a null QRect, which is invalid. QSettings writes a
    // rectangle to the file as readable text of the form @Rect(x y width height).
    return m_pStore->value(Key("DialogGeometry", dialogName)).toRect();
}

// The name is the whole key, so two dialogs with the same object name would overwrite each other's
// place.
void CSettings::SetDialogGeometry(const QString &dialogName, const QRect &geometry)
{
    Write(Key("DialogGeometry", dialogName), geometry);
}

// "Templates"
QString CSettings::ItemDetailView() const
{
    // The default path is worked out at each call and not stored, so it follows the program folder
    // when that moves. The file name is appended directly, so the folder has to end with a slash.
    return ReadText(Key("Templates", "item_detail_view"),
                    CProgramInfo().GetTemplatesDir() + QStringLiteral("item_detail_view.xsl"));
}
void CSettings::SetItemDetailView(const QString &path) { Write(Key("Templates", "item_detail_view"), path); }
QString CSettings::PrintXsl() const
{
    // A stored path wins even when its file is gone; the default is used only while the key is
    // absent.
    return ReadText(Key("Templates", "PrintXsl"),
                    CProgramInfo().GetTemplatesDir() + QStringLiteral("print_all_details.xsl"));
}
void CSettings::SetPrintXsl(const QString &path) { Write(Key("Templates", "PrintXsl"), path); }

QString CSettings::ImagePath() const
{
    // This key has no section, so QSettings puts it in the plain [General] section, apart from the
    // "General" group used for the list styles.
    return ReadText(QStringLiteral("ImagePath"), CProgramInfo::DefaultImageDir());
}
void CSettings::SetImagePath(const QString &path) { Write(QStringLiteral("ImagePath"), path); }

// Columns
int CSettings::ColumnOrder(const QString &title, int defaultOrder) const { return ReadInt(Key("ColumnOrder", title), defaultOrder); }
// The column's title is the key, so a column whose title changes loses its stored order, width and
// visibility.
void CSettings::SetColumnOrder(const QString &title, int order) { Write(Key("ColumnOrder", title), order); }
// A stored 0 stays 0; only a missing or unreadable width becomes 100.
int CSettings::ColumnWidth(const QString &title) const { return StoredColumnWidth(title).value_or(100); }
// An absent key gives an invalid QVariant, whose toInt() fails just as it does for text that is
// not a number, so both give nothing. Callers that must tell a stored 100 from the default need
// this instead of ColumnWidth().
std::optional<int> CSettings::StoredColumnWidth(const QString &title) const
{
    bool ok = false;
    const int width = m_pStore->value(Key("ColumnWidth", title)).toInt(&ok);
    return ok ? std::optional<int>(width) : std::nullopt;
}
void CSettings::SetColumnWidth(const QString &title, int width) { Write(Key("ColumnWidth", title), width); }
// The default comes from the caller, so each column can start out shown or hidden.
int CSettings::ColumnShow(const QString &title, int defaultShown) const { return ReadInt(Key("ColumnShow", title), defaultShown); }
void CSettings::SetColumnShow(const QString &title, int shown) { Write(Key("ColumnShow", title), shown); }
