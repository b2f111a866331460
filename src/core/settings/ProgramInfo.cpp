/*
 * Works out where the program's data and the user's files live. The folder paths end in a slash
 * unless they are empty, so a file name can be appended directly, and nothing here creates a
 * folder. GetImageDir alone remembers its answer; the others work theirs out at each call.
 */
#include "ProgramInfo.h"

#include "Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

CProgramInfo theProgramInfo;

namespace {

QString WithSlash(const QString &dir)
{
    if (dir.isEmpty() || dir.endsWith(QLatin1Char('/')))
        return dir;
    return dir + QLatin1Char('/');
}

} // namespace

QString CProgramInfo::GetProgramDir() const
{
    const QString overridden = qEnvironmentVariable("CALYX_PROGRAM_DIR");
    if (!overridden.isEmpty())
        return WithSlash(QDir(overridden).absolutePath());
    // applicationDirPath needs the application object, which does not exist yet while globals are
    // built.
    if (!QCoreApplication::instance())
        return QString();
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (exeDir.isEmpty())
        return QString();
    const QString installed = QDir(exeDir).absoluteFilePath(QStringLiteral("../share/calyx-music"));
    // The Templates folder tells an installed program from a build tree: /usr/bin leads to
    // /usr/share/calyx-music/, with the ".." resolved.
    if (QFileInfo(installed + QStringLiteral("/Templates")).isDir())
        return WithSlash(QDir(installed).canonicalPath());
    return WithSlash(exeDir);
}

QString CProgramInfo::GetTemplatesDir() const
{
    return GetProgramDir() + QStringLiteral("Templates/");
}

QString CProgramInfo::GetCacheDir()
{
    return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                     + QStringLiteral("/calyx-music"));
}

QString CProgramInfo::GetDetailXmlPath() const
{
    return GetCacheDir() + QStringLiteral("post.xml");
}

QString CProgramInfo::GetUserDataDir()
{
    return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                     + QStringLiteral("/Norvane Data/Calyx Music"));
}

QString CProgramInfo::DefaultImageDir()
{
    return GetUserDataDir() + QStringLiteral("Images/");
}

QString CProgramInfo::GetImageDir()
{
    // A path set in CSettings later is not seen by an instance that already holds one, until
    // m_strImageDir is cleared.
    if (m_strImageDir.isEmpty())
        m_strImageDir = WithSlash(CSettings().ImagePath());
    return m_strImageDir;
}

bool MakeSafeFileName(QString &text)
{
    // For example, "AC/DC: Live?" becomes "ACDC_Live", and a text of nothing but these characters
    // becomes empty.
    for (const QChar c : {QLatin1Char('\\'), QLatin1Char('/'), QLatin1Char(':'), QLatin1Char('*'),
                          QLatin1Char('?'), QLatin1Char('"'), QLatin1Char('<'), QLatin1Char('>'),
                          QLatin1Char('|')})
        text.remove(c);
    text.replace(QLatin1Char(' '), QLatin1Char('_'));
    return true;
}
