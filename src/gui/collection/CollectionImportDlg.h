#pragma once

#include "collection/CollectionImport.h"

#include <QDialog>

class CCollectionDoc;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

// File › Import › Collection from Another Program: shows, before anything is written, the file's
// format, how many of its posts are new and which are already in the catalog. Import saves them
// with their tracks and covers in one transaction with progress and Cancel; a cancelled or failed
// import leaves the catalog and the image folder as they were.
class CCollectionImportDlg final : public QDialog
{
    Q_OBJECT

public:
    CCollectionImportDlg(CCollectionDoc &doc, const QString &path, const ImportPlan &plan, CollectionFormat format,
                         QWidget *parent = nullptr);

    // The number of posts the import saved, -1 before one succeeded.
    qint64 Imported() const { return m_nImported; }

private:
    void RefreshCounts();
    void OnImport();

    CCollectionDoc &m_doc;
    const ImportPlan &m_plan;
    qint64 m_nImported = -1;
    QLabel *m_pCounts = nullptr;
    QListWidget *m_pDuplicates = nullptr;
    QCheckBox *m_pImportDuplicates = nullptr;
    QPushButton *m_pImport = nullptr;
};
