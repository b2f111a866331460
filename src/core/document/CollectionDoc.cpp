#include "CollectionDoc.h"

#include "document/CatalogChooser.h"
#include "document/CatalogUnlock.h"
#include "settings/ProgramInfo.h"
#include "settings/Settings.h"
#include "storage/CatalogFile.h"
#include "storage/CatalogPages.h"
#include "storage/DatabaseEx.h"
#include "storage/FolderKind.h"
#include "storage/ItemColumns.h"
#include "support/MessageSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kDefaultCatalog = QStringLiteral("demo.muf");
const QString kDefaultOrder = QStringLiteral("artist_name ASC, title ASC");

// The user's own copy of the shipped demo catalog, made on the first start; empty when the
// program has no demo catalog or the copy fails.
QString UserDemoCatalog()
{
    const QString target = CProgramInfo::GetUserDataDir() + kDefaultCatalog;
    if (QFileInfo::exists(target))
        return target;
    const QString source = theProgramInfo.GetProgramDir() + kDefaultCatalog;
    if (!QFileInfo::exists(source) || !QDir().mkpath(CProgramInfo::GetUserDataDir())
        || !QFile::copy(source, target))
        return QString();
    // An installed program's files are read only; the user's copy must not be.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    return target;
}

// A stored order that is not a valid order text would leave the list empty at every start.
QString ValidOrder(const QString &order)
{
    QString sql;
    return ItemColumns::OrderToSql(order, &sql) ? order : kDefaultOrder;
}

} // namespace

CCollectionDoc::CCollectionDoc(CSettings &settings, ICatalogChooser &chooser,
                               const QString &commandLineCatalog, ICatalogKeyring *keyring)
    : m_settings(settings), m_chooser(chooser), m_pKeyring(keyring)
{
    OpenStartupCatalog(commandLineCatalog);
    m_strOrderBy = kDefaultOrder;
    SetTreeGrouping(m_settings.CurrentView());
    m_columns.LoadColumns(m_settings);
    m_strOrderBy = ValidOrder(m_settings.OrderBy());
    // The temporary documents live in the per-user cache folder; a failure shows later, when
    // one is written.
    QDir().mkpath(CProgramInfo::GetCacheDir());
}

CCollectionDoc::~CCollectionDoc()
{
    if (m_pDB) {
        m_settings.SetLastDatabase(QFileInfo(m_pDB->FileName()).absoluteFilePath());
        CDatabaseEx::CloseDatabase(m_pDB);
    }
    m_settings.SetOrderBy(m_strOrderBy);
    m_settings.SetCurrentView(GetTreeGrouping());
    m_columns.SaveColumns(m_settings);
    m_settings.Sync();
    const QString cache = CProgramInfo::GetCacheDir();
    QFile::remove(cache + QStringLiteral("print.html"));
    QFile::remove(theProgramInfo.GetDetailXmlPath());
    QFile::remove(cache + QStringLiteral("print.xml"));
}

bool CCollectionDoc::IsRecycleBin() const
{
    return m_nFolderKind == FOLDER_RECYCLEBIN;
}

QString CCollectionDoc::GetCollectionName()
{
    return QStringLiteral("Music");
}

int CCollectionDoc::GetTreeGrouping()
{
    return theProgramInfo.m_nTreeGrouping;
}

void CCollectionDoc::SetTreeGrouping(int kind)
{
    theProgramInfo.m_nTreeGrouping = kind;
}

QString CCollectionDoc::GetConnectText() const
{
    return m_settings.CatalogPassword();
}

bool CCollectionDoc::OpenCatalog(const QString &path, const QString &knownKey)
{
    if (knownKey.isEmpty() ? !CatalogUnlock::OpenCatalog(m_pDB, path, GetConnectText(), m_pKeyring, m_chooser)
                           : !CDatabaseEx::OpenDatabase(m_pDB, path, knownKey))
        return false;
    // 64 MB holds the items of a 100,000-item catalog, so the count that follows every list
    // query, and the next refresh, find their pages decrypted already.
    m_pDB->KeepPagesDecrypted(64);
    return true;
}

void CCollectionDoc::OpenStartupCatalog(const QString &commandLineCatalog)
{
    if (!commandLineCatalog.isEmpty() && OpenCatalog(commandLineCatalog))
        return;
    QString path = m_settings.LastDatabase();
    // Never opened anything and no demo catalog here: the user's own copy of the demo.
    if (path == kDefaultCatalog && !QFileInfo::exists(path))
        path = UserDemoCatalog();
    if (!path.isEmpty() && OpenCatalog(path))
        return;
    const QString chosen = m_chooser.ChooseCatalogToOpen(
        QFileInfo(path.isEmpty() ? kDefaultCatalog : path).fileName(),
        QStringLiteral("Music Catalog Files (*.muf)|*.muf||"));
    if (chosen.isEmpty() || !OpenCatalog(chosen))
        m_pDB.reset();
}

bool CCollectionDoc::OpenCatalogDialog()
{
    const QString chosen = m_chooser.ChooseCatalogToOpen(
        QStringLiteral("*.muf"), QStringLiteral("Calyx Music Catalog Files (*.muf)|*.muf||"));
    if (chosen.isEmpty())
        return false;
    m_undo.Clear(); // the history belongs to the catalog that closes
    if (m_pDB)
        CDatabaseEx::CloseDatabase(m_pDB);
    return OpenCatalog(chosen);
}

bool CCollectionDoc::NewDatabase()
{
    const QString chosen = m_chooser.ChooseCatalogToCreate(
        QStringLiteral("*.muf"), QStringLiteral("Music Catalog Files (*.muf)|*.muf||"));
    const QString programDir = theProgramInfo.GetProgramDir();
    if (chosen.isEmpty() || programDir.isEmpty())
        return false;
    QString password;
    bool remember = false;
    if (!m_chooser.ChooseNewCatalogPassword(chosen, &password, &remember))
        return false;
    // The template carries the built-in password; the new catalog gets the user's own, or the
    // default key of the setting, and opens with it below.
    const QString key = password.isEmpty() ? GetConnectText() : password;
    if (!CatalogFile::CreateFromTemplate(programDir + QStringLiteral("template.bin"),
                                         CSettings::DefaultCatalogPassword(), chosen, key))
        return false;
    m_undo.Clear();
    if (m_pDB)
        CDatabaseEx::CloseDatabase(m_pDB);
    if (m_pKeyring && !password.isEmpty() && remember)
        CatalogUnlock::KeepPassword(*m_pKeyring, chosen, password);
    return OpenCatalog(chosen, key);
}

bool CCollectionDoc::CompactDatabase()
{
    if (!m_pDB)
        return false;
    const QString backupQuestion = QStringLiteral("Make sure that you have backed up your %1 file. If something goes "
                                                  "wrong here you might loose the file. Do you want to continue?")
                                       .arg(m_pDB->FileName());
    if (!MessageSink().AskYesNo(backupQuestion) || !CDatabaseEx::CompactCatalog(m_pDB.get()))
        return false;
    const QString key = m_pDB->Password();
    if (!CatalogPages::HasOldPages(*m_pDB, key)
        || !MessageSink().AskYesNo(QStringLiteral("This catalog is stored in the older small pages, which make large "
                                                  "lists slower to read. Do you want to convert it now?")))
        return true;
    // The file is rewritten while closed, and opened again whatever the outcome.
    const QString path = m_pDB->FileName();
    CDatabaseEx::CloseDatabase(m_pDB);
    const bool converted = CatalogPages::ConvertToCurrentPages(path, key);
    return OpenCatalog(path) && converted;
}
