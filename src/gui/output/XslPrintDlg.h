#pragma once

#include "output/XslTransformer.h"

#include <QDialog>

#include <memory>

class CCollectionDoc;
class QLineEdit;
class CProgressFeedback;
class QTextBrowser;

// "Print all posts using a XSL file": the listed items (the list's folder, filter, order and
// recycle bin) written as print.xml, shown through the user's template and printed from there.
// The template chosen with "..." is stored at once. The dialog shows at once; writing and
// transforming follow with progress and Cancel. A long result shows its first part on screen,
// while Print and Print Preview take all of it.
class CXslPrintDlg final : public QDialog
{
    Q_OBJECT

public:
    CXslPrintDlg(CCollectionDoc &doc, QWidget *parent = nullptr);

    QString TemplatePath() const;

Q_SIGNALS:
    // The preview has been made again (or cleared, when the posts could not be written or the
    // user cancelled).
    void previewRefreshed();

private:
    void RefreshPreview();
    void MakePreview();
    XslResult Transform(const QString &xmlPath, CProgressFeedback &progress);
    void OnBrowse();
    void OnPrint();
    void OnPreview();

    // About a hundred posts of the shipped template.
    static constexpr qsizetype kPreviewLength = 300000;

    CCollectionDoc &m_doc;
    QLineEdit *m_pTemplate = nullptr;
    QTextBrowser *m_pPreview = nullptr;
    QString m_strPage; // the whole result, which Print and Print Preview take
};
