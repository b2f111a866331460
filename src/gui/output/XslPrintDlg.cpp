#include "XslPrintDlg.h"

#include "PageBrowser.h"
#include "PrintSupport.h"
#include "ProgressFeedback.h"
#include "document/CollectionDoc.h"
#include "output/PrintDocument.h"
#include "output/XslTransformer.h"
#include "settings/Settings.h"
#include "support/FileOpenDialog.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

CXslPrintDlg::CXslPrintDlg(CCollectionDoc &doc, QWidget *parent)
    : QDialog(parent), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Print all posts using a XSL file"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto *group = new QGroupBox(QStringLiteral("XSL Template"), this);
    m_pTemplate = new QLineEdit(group);
    m_pTemplate->setReadOnly(true);
    m_pTemplate->setAccessibleName(QStringLiteral("XSL Template"));
    auto *browse = new QPushButton(QStringLiteral("..."), group);
    browse->setAccessibleName(QStringLiteral("Choose a template"));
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
    connect(preview, &QPushButton::clicked, this,
            [this] { CPrintSupport::Shared().Preview(*m_pPreview->document(), this); });

    m_pTemplate->setText(m_doc.Settings().PrintXsl());
    resize(700, 560);
    RefreshPreview();
}

QString CXslPrintDlg::TemplatePath() const
{
    return m_pTemplate->text();
}

void CXslPrintDlg::RefreshPreview()
{
    QString xmlPath;
    {
        CProgressFeedback progress(QStringLiteral("Preparing the posts for printing..."), this);
        xmlPath = WritePrintDocument(m_doc.GetDatabase(), m_doc.GetFilter(), m_doc.GetOrderBy(), m_doc.IsRecycleBin(),
                                     TemplatePath(), progress.Callback());
    }
    // Without a document there is nothing to print; an old print.xml would show other posts.
    if (xmlPath.isEmpty()) {
        m_pPreview->clear();
        return;
    }
    m_pPreview->setHtml(CXslTransformer::Shared().TransformFile(xmlPath, TemplatePath(), XslLimits::Printing()).html);
}

void CXslPrintDlg::OnBrowse()
{
    CFileOpenDialog dialog(true, QStringLiteral("xsl"), QStringLiteral("*.xsl"),
                           CFileOpenDialog::FileMustExist | CFileOpenDialog::PathMustExist,
                           QStringLiteral("Extended Stylesheet Language Files (*.xsl)|*.xsl||"), this);
    if (!dialog.DoModal())
        return;
    m_doc.Settings().SetPrintXsl(dialog.GetPathName());
    m_pTemplate->setText(dialog.GetPathName());
    RefreshPreview();
}

void CXslPrintDlg::OnPrint()
{
    CPrintSupport::Shared().Print(*m_pPreview->document(), this);
    accept();
}
