/*
 * Wraps Qt's file dialog behind option flags and a filter text of description and pattern pairs.
 * The constructor sets everything up, DoModal runs the dialog and keeps the chosen path, and the
 * name and extension are cut from that path. They are empty until DoModal has returned true once;
 * a later cancel leaves the earlier path in place.
 */
#include "FileOpenDialog.h"

#include <QFileInfo>

CFileOpenDialog::CFileOpenDialog(bool openMode, const QString &defaultExt,
                                 const QString &initialName, int options, const QString &filter,
                                 QWidget *owner)
    : m_dialog(owner)
{
    // Qt's own dialog behaves the same on every desktop and under the offscreen platform.
    m_dialog.setOption(QFileDialog::DontUseNativeDialog);
    m_dialog.setAcceptMode(openMode ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // FileMustExist counts only when opening; a save dialog accepts a new name whatever the flags
    // say.
    m_dialog.setFileMode(openMode && (options & FileMustExist) ? QFileDialog::ExistingFile
                                                                : QFileDialog::AnyFile);
    m_dialog.setOption(QFileDialog::DontConfirmOverwrite, !(options & OverwritePrompt));
    m_dialog.setDefaultSuffix(defaultExt);
    m_dialog.setNameFilters(ToNameFilters(filter));
    // A wildcard as the initial name only chooses the filter; a real name is proposed.
    if (!initialName.isEmpty() && !initialName.contains(QLatin1Char('*'))) {
        const QFileInfo info(initialName);
        if (info.isAbsolute())
            m_dialog.setDirectory(info.absolutePath());
        m_dialog.selectFile(info.fileName());
    }
    m_dialog.setModal(true);
}

bool CFileOpenDialog::DoModal()
{
    if (m_dialog.exec() != QDialog::Accepted || m_dialog.selectedFiles().isEmpty())
        return false;
    m_strPath = m_dialog.selectedFiles().constFirst();
    return true;
}

QString CFileOpenDialog::GetFileName() const
{
    return QFileInfo(m_strPath).fileName();
}

QString CFileOpenDialog::GetFileExt() const
{
    const QString name = GetFileName();
    // For archive.tar.gz this gives gz, and a name ending in a dot gives an empty text.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QStringList CFileOpenDialog::ToNameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // "XML|*.xml||" splits into "XML", "*.xml" and two empty parts; the second pair then ends the
    // loop. A last description without a pattern is left out.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        if (description.isEmpty())
            break; // the closing "||"
        QString patterns = parts.at(i + 1).trimmed();
        // Done before the comparison below, so "Images (*.jpg;*.png)" does not match "(*.jpg
        // *.png)" and gets the spaced patterns appended.
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the last parentheses of an entry.
        if (description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')')))
            result << description;
        else
            result << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return result;
}
