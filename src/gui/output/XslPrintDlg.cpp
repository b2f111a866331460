/*
 * Builds the template dialog and runs one pipeline for its preview: the posts are written to an
 * XML file, a background task transforms it, and the result is kept whole while its first part is
 * shown. The pipeline runs once after construction and again after a template is chosen. Print and
 * Print Preview do not run it again but take the kept page, with the preview browser's search
 * paths as the folders for images.
 */
#include "XslPrintDlg.h"

#include "PageBrowser.h"
#include "PagePreview.h"
#include "PagedPrint.h"
#include "ProgressFeedback.h"
#include "document/CollectionDoc.h"
#include "output/PrintDocument.h"
#include "output/XslTransformer.h"
#include "settings/Settings.h"
#include "support/BackgroundTask.h"
#include "support/FileOpenDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

CXslPrintDlg::CXslPrintDlg(CCollectionDoc &doc, QWidget *parent)
    : QDialog(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("xslPrint"));
    setWindowTitle(QStringLiteral("Print all posts using a XSL file"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto *group = new QGroupBox(QStringLiteral("XSL Template"), this);
    m_pTemplate = new QLineEdit(group);
    m_pTemplate->setReadOnly(true);
    m_pTemplate->setAccessibleName(QStringLiteral("XSL Template"));
    auto *browse = new QPushButton(QStringLiteral("..."), group);
    browse->setAccessibleName(QStringLiteral("Choose a template"));
    // Push buttons in a dialog are auto-default, so Enter on a focused one would press it; this
    // one and Print Preview opt out, which leaves Enter to Print.
    browse->setAutoDefault(false);
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(m_pTemplate, 1);
    groupLayout->addWidget(browse);

    m_pPreview = new QTextBrowser(this);
    m_pPreview->setAccessibleName(QStringLiteral("Preview"));
    PreparePageBrowser(*m_pPreview);

    auto *print = new QPushButton(QStringLiteral("&Print"), this);
    print->setDefault(true);
    auto *preview = new QPushButton(QStringLiteral("P&rint Preview"), this);
    preview->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(preview);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_pPreview, 1);
    layout->addLayout(buttons);

    connect(browse, &QPushButton::clicked, this, &CXslPrintDlg::OnBrowse);
    connect(print, &QPushButton::clicked, this, &CXslPrintDlg::OnPrint);
    connect(preview, &QPushButton::clicked, this, &CXslPrintDlg::OnPreview);

    m_pTemplate->setText(m_doc.Settings().PrintXsl());
    resize(700, 560);
    // The dialog shows first; the posts are written and transformed once it is on screen, with
    // progress and Cancel.
    QTimer::singleShot(0, this, &CXslPrintDlg::RefreshPreview);
}

// The read-only field is the dialog's one record of the template in use; both the writing and the
// transforming read it from here.
QString CXslPrintDlg::TemplatePath() const
{
    return m_pTemplate->text();
}

// MakePreview has early returns; emitting out here announces the cleared preview as well as the
// filled one.
void CXslPrintDlg::RefreshPreview()
{
    MakePreview();
    Q_EMIT previewRefreshed();
}

void CXslPrintDlg::MakePreview()
{
    // Dropped before any work, so a return further down cannot leave the previous template's page
    // to be printed under the new one.
    m_strPage.clear();
    CProgressFeedback progress(QStringLiteral("Preparing the posts for printing..."), this);
    const QString xmlPath = WritePrintDocument(m_doc.GetDatabase(), m_doc.GetOutputFilter(), m_doc.GetOrderBy(),
                                               m_doc.IsRecycleBin(), TemplatePath(), progress.Callback());
    // Without a document there is nothing to print; an old print.xml would show other posts.
    if (xmlPath.isEmpty()) {
        m_pPreview->clear();
        return;
    }
    progress.SetStage(QStringLiteral("Applying the template %1...").arg(QFileInfo(TemplatePath()).fileName()));
    const XslResult page = Transform(xmlPath, progress);
    if (page.cancelled) {
        m_pPreview->clear();
        return;
    }
    progress.SetStage(QStringLiteral("Laying out the preview..."));
    // Laying out blocks the window's thread, so events are handled once first to let the new label
    // be painted.
    progress.KeepAlive();
    // A result of 900000 characters is kept whole here, while the browser gets a first part made
    // with a limit of 300000.
    m_strPage = page.html;
    ShowGeneratedPage(*m_pPreview, FirstPartOfPage(page.html, kPreviewLength).html);
}

XslResult CXslPrintDlg::Transform(const QString &xmlPath, CProgressFeedback &progress)
{
    // The template runs on a thread of its own, so the progress dialog and its Cancel answer
    // meanwhile; cancelling stops the template at its next instruction.
    XslResult page;
    // Read before the task starts, because widgets may be used only on the window's thread.
    const QString templatePath = TemplatePath();
    CBackgroundTask task;
    // The work refers to this function's locals and writes page from the other thread, so page may
    // be read only after WaitFor has returned.
    task.Start([&] {
        page = CXslTransformer::Shared().TransformFile(xmlPath, templatePath, XslLimits::Printing(task.CancelFlag()));
    });
    progress.WaitFor(task);
    return page;
}

void CXslPrintDlg::OnPreview()
{
    CPagedPrint(m_strPage, m_pPreview->searchPaths()).Preview(this);
}

void CXslPrintDlg::OnBrowse()
{
    CFileOpenDialog dialog(true, QStringLiteral("xsl"), QStringLiteral("*.xsl"),
                           CFileOpenDialog::FileMustExist | CFileOpenDialog::PathMustExist,
                           QStringLiteral("Extended Stylesheet Language Files (*.xsl)|*.xsl||"), this);
    if (!dialog.DoModal())
        return;
    // Closing the file dialog without a choice changes nothing. Otherwise the field must be set
    // before the refresh, which takes the path from it.
    m_doc.Settings().SetPrintXsl(dialog.GetPathName());
    m_pTemplate->setText(dialog.GetPathName());
    RefreshPreview();
}

// Both other outcomes close this dialog, a finished print and a print dialog that was dismissed.
void CXslPrintDlg::OnPrint()
{
    // Cancelled or failed while printing, the dialog stays.
    if (CPagedPrint(m_strPage, m_pPreview->searchPaths()).Print(this) != CPagedPrint::Stopped)
        accept();
}
