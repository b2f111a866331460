#pragma once

#include "csv/CsvFile.h"
#include "csv/CsvImport.h"

#include <QDialog>
#include <QVector>

class CCollectionDoc;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

// The rows of a file's start that the import dialog shows its columns from.
inline constexpr qsizetype kCsvPreviewRows = 1000;

// File › Import › Collection Export (CSV): shows how each column of the file goes into the
// posts (a field or "ignore", changeable), and before anything is written how many posts are
// new and which are already in the catalog. The columns are shown from the file's start; the
// counts come from a reading of the whole file, again whenever a field or the encoding changes,
// with progress and Cancel. Import reads the file once more and saves the posts in one
// transaction with progress and Cancel; a cancelled or failed import (also one of a file that
// changed since it was checked) leaves the catalog as it was.
class CCsvImportDlg final : public QDialog
{
    Q_OBJECT

public:
    // sample: the file's start (ReadCsvStart of kCsvPreviewRows), complete when it is all of it.
    // readError: why the file could not be read in the encoding found (the user may choose
    // another in the dialog); empty when sample holds its start.
    CCsvImportDlg(CCollectionDoc &doc, const QString &path, const CsvDocument &sample, bool complete,
                  QWidget *parent = nullptr, const QString &readError = QString());

    // The number of posts the last import saved, -1 before one succeeded.
    qint64 Imported() const { return m_nImported; }
    // Whether the user cancelled the first check of the file, so the dialog need not open.
    bool CheckCancelled() const { return m_bCheckCancelled; }

    void done(int result) override;

private:
    void CreateControls();
    void FillMapping();
    void ShowFileName();
    void CheckFile();
    void ShowCounts();
    QVector<int> Mapping() const;
    CsvEncoding Encoding() const;
    void OnImport();
    void OnEncodingChosen();

    CCollectionDoc &m_doc;
    QString m_strPath;
    CsvDocument m_sample;
    qint64 m_nRows = -1; // the file's rows, -1 while unknown
    QString m_strReadError;
    CsvFilePlan m_plan;
    QString m_strCheckError;
    bool m_bPlanned = false;
    bool m_bBusy = false;          // a check or an import runs
    bool m_bCheckAgain = false;    // a field or the encoding changed while one ran
    bool m_bClosed = false;        // closed while busy, with this result
    int m_nClosedResult = Rejected;
    bool m_bCheckCancelled = false;
    qint64 m_nImported = -1;
    QLabel *m_pFile = nullptr;
    QComboBox *m_pEncoding = nullptr;
    QTableWidget *m_pMapping = nullptr;
    QVector<QComboBox *> m_targets;
    QLabel *m_pCounts = nullptr;
    QListWidget *m_pDuplicates = nullptr;
    QCheckBox *m_pImportDuplicates = nullptr;
    QPushButton *m_pImport = nullptr;
};
