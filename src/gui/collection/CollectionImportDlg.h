#pragma once

#include "collection/CollectionImport.h"
#include "import/ImportDialog.h"

class QListWidget;

// File › Import › Collection from Another Program: shows, before anything is written, the file's
// format, how many of its posts are new and which are already in the catalog. Import saves them
// with their tracks and covers in one transaction with progress and Cancel; a cancelled or failed
// import leaves the catalog and the image folder as they were.
class CCollectionImportDlg final : public CImportDialog
{
    Q_OBJECT

public:
    CCollectionImportDlg(CCollectionDoc &doc, const QString &path, const ImportPlan &plan, CollectionFormat format,
                         QWidget *parent = nullptr);

private:
    QListWidget *m_pDuplicates = nullptr;
};
