#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

// The program's open and save file dialog. The filter is one text of "description|pattern"
// pairs ending with "||"; patterns inside one entry are separated by ";".
class CFileOpenDialog
{
public:
    enum Option {
        HideReadOnly = 0x1,
        OverwritePrompt = 0x2,
        PathMustExist = 0x4,
        FileMustExist = 0x8,
    };

    CFileOpenDialog(bool openMode, const QString &defaultExt, const QString &initialName,
                    int options, const QString &filter, QWidget *owner = nullptr);

    // True for OK.
    bool DoModal();
    QString GetPathName() const { return m_strPath; }
    QString GetFileName() const;
    // The text after the last "." of the file name; empty when there is none.
    QString GetFileExt() const;

    QFileDialog &Dialog() { return m_dialog; }

    static QStringList ToNameFilters(const QString &filter);

private:
    QFileDialog m_dialog;
    QString m_strPath;
};
