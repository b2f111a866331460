#pragma once

#include <QDialog>

class CCollectionDoc;
class QLineEdit;
class QTextBrowser;

// "Print all posts using a XSL file": the listed items (the list's folder, filter, order and
// recycle bin) written as print.xml, shown through the user's template and printed from there.
// The template chosen with "..." is stored at once.
class CXslPrintDlg final : public QDialog
{
    Q_OBJECT

public:
    CXslPrintDlg(CCollectionDoc &doc, QWidget *parent = nullptr);

    QString TemplatePath() const;

private:
    void RefreshPreview();
    void OnBrowse();
    void OnPrint();

    CCollectionDoc &m_doc;
    QLineEdit *m_pTemplate = nullptr;
    QTextBrowser *m_pPreview = nullptr;
};
