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
    CCsvImportDlg(CCollectionDoc &doc, const QString &path, const CsvDocument &document, QWidget *parent = nullptr);

    // The number of posts the last import saved, -1 before one succeeded.
    qint64 Imported() const { return m_nImported; }

private:
    void CreateControls(const QString &path);
    void FillMapping();
    void RefreshPreview();
    QVector<int> Mapping() const;
    void OnImport();

    CCollectionDoc &m_doc;
    const CsvDocument &m_document;
    CsvImportPlan m_plan;
    bool m_bPlanned = false;
    qint64 m_nImported = -1;
    QTableWidget *m_pMapping = nullptr;
    QVector<QComboBox *> m_targets;
    QLabel *m_pCounts = nullptr;
    QListWidget *m_pDuplicates = nullptr;
    QCheckBox *m_pImportDuplicates = nullptr;
    QPushButton *m_pImport = nullptr;
};
