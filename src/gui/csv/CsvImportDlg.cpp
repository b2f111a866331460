#include "CsvImportDlg.h"

#include "csv/ImportRules.h"
#include "document/CollectionDoc.h"
#include "import/ImportPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const char *const kTitle = "Import Collection Export (CSV)";

// The first non-empty value of a column, to help the user tell what it holds.
QString SampleValue(const CsvDocument &document, int column)
{
    for (const CsvRow &row : document.rows) {
        const QString value = row.fields.value(column).trimmed();
        if (!value.isEmpty())
            return value.left(60).replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return QString();
}

} // namespace

CCsvImportDlg::CCsvImportDlg(CCollectionDoc &doc, const QString &path, const CsvDocument &document, QWidget *parent,
                             const QString &readError)
    : QDialog(parent), m_doc(doc), m_strPath(path), m_document(document), m_strReadError(readError)
{
    setObjectName(QStringLiteral("csvImport"));
    setWindowTitle(QLatin1String(kTitle));
    CreateControls();
    FillMapping();
    RefreshPreview();
    resize(680, 560);
}

void CCsvImportDlg::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    m_pFile = new QLabel(this);
    m_pFile->setWordWrap(true);
    layout->addWidget(m_pFile);
    auto *encodingRow = new QHBoxLayout;
    auto *encodingLabel = new QLabel(QStringLiteral("&Encoding:"));
    m_pEncoding = new QComboBox(this);
    m_pEncoding->addItem(QStringLiteral("Found in the file"), int(CsvEncoding::Automatic));
    m_pEncoding->addItem(QStringLiteral("UTF-8"), int(CsvEncoding::Utf8));
    m_pEncoding->addItem(QStringLiteral("Windows-1252"), int(CsvEncoding::Windows1252));
    m_pEncoding->addItem(QStringLiteral("UTF-16"), int(CsvEncoding::Utf16));
    encodingLabel->setBuddy(m_pEncoding);
    encodingRow->addWidget(encodingLabel);
    encodingRow->addWidget(m_pEncoding);
    encodingRow->addStretch(1);
    layout->addLayout(encodingRow);
    connect(m_pEncoding, &QComboBox::currentIndexChanged, this, &CCsvImportDlg::OnEncodingChosen);

    auto *mappingLabel = new QLabel(QStringLiteral("&Columns of the file and the fields they fill:"));
    layout->addWidget(mappingLabel);
    m_pMapping = new QTableWidget(0, 3, this);
    m_pMapping->setHorizontalHeaderLabels(
        {QStringLiteral("Column"), QStringLiteral("Field"), QStringLiteral("First value")});
    m_pMapping->verticalHeader()->hide();
    m_pMapping->horizontalHeader()->setStretchLastSection(true);
    m_pMapping->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pMapping->setSelectionMode(QAbstractItemView::NoSelection);
    m_pMapping->setTabKeyNavigation(false); // Tab moves on to the fields' boxes
    mappingLabel->setBuddy(m_pMapping);
    layout->addWidget(m_pMapping, 2);

    m_pCounts = new QLabel(this);
    m_pCounts->setAccessibleName(QStringLiteral("Counts"));
    m_pCounts->setWordWrap(true);
    layout->addWidget(m_pCounts);
    auto *duplicatesLabel = new QLabel(QStringLiteral("&Already in the catalog:"));
    layout->addWidget(duplicatesLabel);
    m_pDuplicates = new QListWidget(this);
    m_pDuplicates->setAccessibleName(QStringLiteral("Duplicates"));
    duplicatesLabel->setBuddy(m_pDuplicates);
    layout->addWidget(m_pDuplicates, 1);
    m_pImportDuplicates = new QCheckBox(QStringLiteral("Import &duplicates too"), this);
    layout->addWidget(m_pImportDuplicates);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_pImport = buttons->addButton(QStringLiteral("&Import"), QDialogButtonBox::AcceptRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pImport, &QPushButton::clicked, this, &CCsvImportDlg::OnImport);
    connect(m_pImportDuplicates, &QCheckBox::toggled, this, &CCsvImportDlg::RefreshPreview);
}

void CCsvImportDlg::OnEncodingChosen()
{
    CsvDocument document;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool read = ReadCsvFile(m_strPath, document, &m_strReadError,
                                  CsvEncoding(m_pEncoding->currentData().toInt()));
    QApplication::restoreOverrideCursor();
    m_document = read ? document : CsvDocument();
    if (read)
        m_strReadError.clear();
    FillMapping();
    RefreshPreview();
}

void CCsvImportDlg::FillMapping()
{
    m_pFile->setText(QStringLiteral("File: %1 (%2 rows)").arg(QDir::toNativeSeparators(m_strPath)).arg(m_document.rows.size()));
    m_pMapping->setRowCount(0);
    m_targets.clear();
    const QVector<int> mapping = DefaultMapping(m_document.header);
    const QVector<ImportRule> &rules = ImportRules();
    m_pMapping->setRowCount(int(m_document.header.size()));
    for (int column = 0; column < m_document.header.size(); ++column) {
        m_pMapping->setItem(column, 0, new QTableWidgetItem(m_document.header.at(column)));
        auto *target = new QComboBox;
        target->setAccessibleName(QStringLiteral("Field of %1").arg(m_document.header.at(column)));
        target->addItem(QStringLiteral("ignore"), -1);
        for (int rule = 0; rule < rules.size(); ++rule)
            target->addItem(rules.at(rule).title, rule);
        target->setCurrentIndex(target->findData(mapping.value(column, -1)));
        connect(target, &QComboBox::currentIndexChanged, this, &CCsvImportDlg::RefreshPreview);
        m_pMapping->setCellWidget(column, 1, target);
        m_targets << target;
        m_pMapping->setItem(column, 2, new QTableWidgetItem(SampleValue(m_document, column)));
    }
    m_pMapping->resizeColumnsToContents();
    // Tab goes through the fields' boxes in the columns' order, then on to the duplicates.
    QWidget *previous = m_pMapping;
    for (QComboBox *target : std::as_const(m_targets)) {
        setTabOrder(previous, target);
        previous = target;
    }
    setTabOrder(previous, m_pDuplicates);
    setTabOrder(m_pEncoding, m_pMapping);
}

QVector<int> CCsvImportDlg::Mapping() const
{
    QVector<int> mapping;
    for (const QComboBox *target : m_targets)
        mapping << target->currentData().toInt();
    return mapping;
}

void CCsvImportDlg::RefreshPreview()
{
    m_pDuplicates->clear();
    if (!m_strReadError.isEmpty()) {
        m_bPlanned = false;
        m_pCounts->setText(QStringLiteral("Nothing can be imported: %1").arg(m_strReadError));
        m_pImport->setEnabled(false);
        return;
    }
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor); // a large file takes a moment
    m_bPlanned = PlanCsvImport(m_doc.GetDatabase(), m_document, Mapping(), m_plan, &error);
    QApplication::restoreOverrideCursor();
    m_pDuplicates->clear();
    if (!m_bPlanned) {
        m_pCounts->setText(QStringLiteral("Nothing can be imported: %1").arg(error));
        m_pImport->setEnabled(false);
        return;
    }
    FillDuplicateList(m_pDuplicates, m_plan, QStringLiteral("Line"));
    const bool all = m_pImportDuplicates->isChecked();
    m_pCounts->setText(ImportCountsText(m_plan, all));
    m_pImport->setEnabled(PostsToImport(m_plan, all) > 0);
}

void CCsvImportDlg::OnImport()
{
    if (!m_bPlanned)
        return;
    const qint64 imported = RunImportWithProgress(this, m_doc.GetDatabase(), m_plan, m_pImportDuplicates->isChecked(),
                                                  QString(), QLatin1String(kTitle));
    if (imported >= 0) {
        m_nImported = imported;
        accept();
    }
}
