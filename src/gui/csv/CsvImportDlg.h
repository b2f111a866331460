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

// File › Import › Collection Export (CSV): shows how each column of the file goes into the
// posts (a field or "ignore", changeable), and before anything is written how many posts are
// new and which are already in the catalog. Import saves them in one transaction with progress
// and Cancel; a cancelled or failed import leaves the catalog as it was.
class CCsvImportDlg final : public QDialog
{
    Q_OBJECT

public:
    // readError: why the file could not be read in the encoding found (the user may choose
    // another in the dialog); empty when document holds it.
    CCsvImportDlg(CCollectionDoc &doc, const QString &path, const CsvDocument &document, QWidget *parent = nullptr,
                  const QString &readError = QString());

    // The number of posts the last import saved, -1 before one succeeded.
    qint64 Imported() const { return m_nImported; }

private:
    void CreateControls();
    void FillMapping();
    void RefreshPreview();
    QVector<int> Mapping() const;
    void OnImport();
    void OnEncodingChosen();

    CCollectionDoc &m_doc;
    QString m_strPath;
    CsvDocument m_document;
    QString m_strReadError;
    CsvImportPlan m_plan;
    bool m_bPlanned = false;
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
