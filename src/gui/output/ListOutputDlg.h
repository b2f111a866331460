#pragma once

#include "document/ColumnTable.h"

#include <QDialog>
#include <QVector>

class CCheckListCtrl;
class CCollectionDoc;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTextBrowser;

// Print List / Export List: the listed items (the list's folder, filter, order and recycle bin)
// as an HTML table of the columns the user checks, in the order and widths chosen here, with
// a preview that follows every change. Nothing chosen here is kept after the dialog closes.
class CListOutputDlg final : public QDialog
{
    Q_OBJECT

public:
    // CsvMode saves the checked columns as CSV instead of HTML.
    enum Mode { ExportMode = 0, PrintMode = 1, CsvMode = 2 };

    CListOutputDlg(CCollectionDoc &doc, Mode mode, QWidget *parent = nullptr);

    // The file the list is written to; the preview shows its first kPreviewRows rows.
    static QString PreviewPath();
    static constexpr int kPreviewRows = 100;

private:
    void CreateControls();
    void FillColumns();
    void RefreshPreview();
    QVector<ColumnInfo> CheckedColumns() const;
    bool WriteList(const QString &path) const;
    void OnSelChanged(int row);
    void OnMove(int step);
    void OnSetWidth();
    void OnPrintOrSave();
    // Print or Print Preview of the whole list.
    void OnPrintCommand(bool preview);
    void OnSaveAs();

    CCollectionDoc &m_doc;
    Mode m_nMode;
    QVector<ColumnInfo> m_columns; // the rows' columns; each row holds its index here
    CCheckListCtrl *m_pColumnList = nullptr;
    QTextBrowser *m_pPreview = nullptr;
    QCheckBox *m_pGridlines = nullptr;
    QLineEdit *m_pWidth = nullptr;
    QPushButton *m_pPrint = nullptr;
    QPushButton *m_pPreviewButton = nullptr;
    QPushButton *m_pPageSetup = nullptr;
};
