#pragma once

#include "import/ImportDialog.h"
#include "musicfolder/FolderImport.h"

// File › Import › Music Folder...: before anything is written, shows the albums found in the
// folder with their track counts and which the catalog has already, and the files that could
// not be read and the folders skipped, with their reasons. Import saves the posts in one
// transaction with progress and Cancel; a cancelled or failed import leaves the catalog and the
// image folder as they were.
class CFolderImportDlg final : public CImportDialog
{
    Q_OBJECT

public:
    CFolderImportDlg(CCollectionDoc &doc, const FolderImportPlan &plan, QWidget *parent = nullptr);

private:
    QString CountsText(bool includeDuplicates) const override;

    const FolderImportPlan &m_folderPlan;
};
