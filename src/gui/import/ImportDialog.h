#pragma once

#include "import/ImportPlan.h"

#include <QDialog>

class CCollectionDoc;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QPushButton;

// What the dialogs of the imports that are planned once share: the counts of the preview,
// "Import duplicates too", and Import, which saves the plan in one transaction with progress and
// Cancel (a cancelled or failed import leaves the catalog and the image folder as they were),
// beside Cancel.
class CImportDialog : public QDialog
{
    Q_OBJECT

public:
    // The number of posts the import saved, -1 before one succeeded.
    qint64 Imported() const { return m_nImported; }

protected:
    CImportDialog(CCollectionDoc &doc, const ImportPlan &plan, const QString &title, QWidget *parent);

    // The counts line, where the dialog wants it.
    void AddCounts(QBoxLayout *layout);
    // "Import duplicates too" and the buttons; the counts are then filled in.
    void AddChoiceAndButtons(QBoxLayout *layout);
    // The counts line's text.
    virtual QString CountsText(bool includeDuplicates) const;

    const ImportPlan &m_plan;

private:
    void RefreshCounts();
    void OnImport();

    CCollectionDoc &m_doc;
    QString m_strTitle;
    qint64 m_nImported = -1;
    QLabel *m_pCounts = nullptr;
    QCheckBox *m_pImportDuplicates = nullptr;
    QPushButton *m_pImport = nullptr;
};
