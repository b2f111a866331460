#pragma once

#include "musicfolder/FolderImport.h"

#include <QDialog>

class CCollectionDoc;
class QCheckBox;
class QLabel;
class QPushButton;

// File › Import › Music Folder...: before anything is written, shows the albums found in the
// folder with their track counts and which the catalog has already, and the files that could
// not be read and the folders skipped, with their reasons. Import saves the posts in one
// transaction with progress and Cancel; a cancelled or failed import leaves the catalog and the
// image folder as they were.
class CFolderImportDlg final : public QDialog
{
    Q_OBJECT

public:
    CFolderImportDlg(CCollectionDoc &doc, const FolderImportPlan &plan, QWidget *parent = nullptr);

    // The number of posts the import saved, -1 before one succeeded.
    qint64 Imported() const { return m_nImported; }

private:
    void CreateControls();
    void RefreshCounts();
    void OnImport();

    CCollectionDoc &m_doc;
    const FolderImportPlan &m_plan;
    qint64 m_nImported = -1;
    QLabel *m_pCounts = nullptr;
    QCheckBox *m_pImportDuplicates = nullptr;
    QPushButton *m_pImport = nullptr;
};
