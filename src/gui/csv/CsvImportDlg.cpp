/*
 * Shows how a CSV file's columns map to fields, checks the whole file against the catalog and
 * imports it. A change of encoding reads the sample again and refills the mapping; that, or a
 * change of one field, leads to CheckFile, which makes the plan that ShowCounts displays and
 * OnImport carries out. The window still answers while a check or an import runs, so m_bBusy
 * guards both: changes and closing are then just noted in flags, and acted on when the work has
 * stopped.
 */
#include "CsvImportDlg.h"

#include "csv/ImportRules.h"
#include "document/CollectionDoc.h"
#include "import/ImportPreview.h"
#include "output/ProgressFeedback.h"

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
QString SampleValue(const CsvDocument &sample, int column)
{
    // A row shorter than the header gives an empty value here and is passed over. The value found
    // is cut to 60 characters and put on one line to fit the table; with none the cell stays
    // empty.
    for (const CsvRow &row : sample.rows) {
        const QString value = row.fields.value(column).trimmed();
        if (!value.isEmpty())
            return value.left(60).replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return QString();
}

} // namespace

CCsvImportDlg::CCsvImportDlg(CCollectionDoc &doc, const QString &path, const CsvDocument &sample, bool complete,
                             QWidget *parent, const QString &readError)
    : QDialog(parent), m_doc(doc), m_strPath(path), m_sample(sample), m_nRows(complete ? sample.rows.size() : -1),
      m_strReadError(readError)
{
    setObjectName(QStringLiteral("csvImport"));
    setWindowTitle(QLatin1String(kTitle));
    // The order matters: the mapping needs the table, and the check needs the mapping's boxes and
    // writes its result to the labels and the Import button.
    CreateControls();
    FillMapping();
    CheckFile();
    // A check that made no plan and left no reason was cancelled; with a read error no check ran
    // at all, and the dialog must open so that another encoding can be chosen.
    m_bCheckCancelled = !m_bPlanned && m_strCheckError.isEmpty() && m_strReadError.isEmpty();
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
    // Connected after the items are added: the first item added to an empty box changes its index,
    // which would start a read and fill a table not yet created.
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
    // Cancel goes through reject to done below, which holds the closing back while work runs.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pImport, &QPushButton::clicked, this, &CCsvImportDlg::OnImport);
    connect(m_pImportDuplicates, &QCheckBox::toggled, this, &CCsvImportDlg::ShowCounts);
}

CsvEncoding CCsvImportDlg::Encoding() const
{
    return CsvEncoding(m_pEncoding->currentData().toInt());
}

// Reads the sample again in the chosen encoding. The columns may come out differently, so
// FillMapping starts over from the default mapping and the user's earlier field choices are
// dropped.
void CCsvImportDlg::OnEncodingChosen()
{
    CsvDocument sample;
    bool complete = false;
    const bool read = ReadCsvStart(m_strPath, kCsvPreviewRows, sample, &complete, &m_strReadError, Encoding());
    m_sample = sample;
    // The number of rows is known from the sample only when it holds the whole file; otherwise -1
    // keeps it out of the file label until a check has counted them.
    m_nRows = read && complete ? sample.rows.size() : -1;
    // Cleared on success because it may still hold the reason from the encoding tried before,
    // which would keep CheckFile from checking.
    if (read)
        m_strReadError.clear();
    FillMapping();
    CheckFile();
}

void CCsvImportDlg::ShowFileName()
{
    const QString file = QStringLiteral("File: %1").arg(QDir::toNativeSeparators(m_strPath));
    m_pFile->setText(m_nRows < 0 ? file : QStringLiteral("%1 (%2 rows)").arg(file).arg(m_nRows));
}

// Rebuilds the table from the sample's header, one row for each column with a box for its field.
// Removing the rows also removes their boxes, so m_targets is emptied with them and holds no
// pointers to the old ones.
void CCsvImportDlg::FillMapping()
{
    ShowFileName();
    m_pMapping->setRowCount(0);
    m_targets.clear();
    const QVector<int> mapping = DefaultMapping(m_sample.header);
    const QVector<ImportRule> &rules = ImportRules();
    m_pMapping->setRowCount(int(m_sample.header.size()));
    for (int column = 0; column < m_sample.header.size(); ++column) {
        m_pMapping->setItem(column, 0, new QTableWidgetItem(m_sample.header.at(column)));
        auto *target = new QComboBox;
        target->setAccessibleName(QStringLiteral("Field of %1").arg(m_sample.header.at(column)));
        // The item's data is what Mapping returns: -1 for a column to ignore, otherwise the rule's
        // index in ImportRules.
        target->addItem(QStringLiteral("ignore"), -1);
        for (int rule = 0; rule < rules.size(); ++rule)
            target->addItem(rules.at(rule).title, rule);
        // A column without a default gets -1 and so shows "ignore".
        target->setCurrentIndex(target->findData(mapping.value(column, -1)));
        // Connected after the index is set, so filling the table does not start a check for every
        // column; the caller runs one check at the end.
        connect(target, &QComboBox::currentIndexChanged, this, &CCsvImportDlg::CheckFile);
        m_pMapping->setCellWidget(column, 1, target);
        m_targets << target;
        m_pMapping->setItem(column, 2, new QTableWidgetItem(SampleValue(m_sample, column)));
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

// One entry for each column in the file's order, as m_targets is filled in that order.
QVector<int> CCsvImportDlg::Mapping() const
{
    QVector<int> mapping;
    for (const QComboBox *target : m_targets)
        mapping << target->currentData().toInt();
    return mapping;
}

// Makes a new plan of the whole file with the present encoding and mapping, and shows the result.
// Called while work runs, it just asks for another round, so two fields changed during one check
// lead to one more check, not two.
void CCsvImportDlg::CheckFile()
{
    // A change made while the window answers during a check or an import is checked after it.
    if (m_bBusy) {
        m_bCheckAgain = true;
        return;
    }
    m_bBusy = true;
    // The old plan is about to be overwritten, so Import stays off until ShowCounts has a new one
    // to judge.
    m_pImport->setEnabled(false);
    do {
        // Reset at the start of each round, so a change made from here on is noticed by the loop's
        // condition.
        m_bCheckAgain = false;
        m_bPlanned = false;
        m_strCheckError.clear();
        if (!m_strReadError.isEmpty())
            break;
        // During the first check, run by the constructor, this dialog is not yet visible, so the
        // progress belongs to the parent instead.
        CProgressFeedback feedback(QStringLiteral("Checking the file..."), isVisible() ? this : parentWidget());
        const ExportProgress bar = feedback.Callback();
        // Returning false stops the check. The two flags are tested last, after the calls during
        // which the user can act, so a change or a close takes effect at once.
        const auto progress = [&](qint64 done, qint64 total) {
            return bar(done, total) && feedback.KeepAlive() && !m_bCheckAgain && !m_bClosed;
        };
        m_bPlanned = PlanCsvFile(m_doc.GetDatabase(), m_strPath, Encoding(), m_plan, &m_strCheckError, Mapping(),
                                 progress);
        // The columns shown must be the columns read.
        if (m_bPlanned && m_plan.header != m_sample.header) {
            m_bPlanned = false;
            m_strCheckError = QStringLiteral("The file changed while it was read; choose it again.");
        }
    } while (m_bCheckAgain && !m_bClosed);
    // Must be cleared before ShowCounts, which returns without doing anything while work runs.
    m_bBusy = false;
    // The plan's duplicate list has an entry for every row, so its size is the row count of the
    // whole file.
    if (m_bPlanned)
        m_nRows = m_plan.duplicate.size();
    ShowFileName();
    ShowCounts();
    if (m_bClosed)
        QDialog::done(m_nClosedResult);
}

// Shows the outcome of the last check: the reason when there is no usable plan, otherwise the
// duplicates and the counts. It also runs when the duplicates box is toggled, which needs no new
// check because the plan already holds both counts.
void CCsvImportDlg::ShowCounts()
{
    // A toggle during a check is not lost: CheckFile calls this again when it ends and the box is
    // read then.
    if (m_bBusy)
        return;
    m_pDuplicates->clear();
    // The read error goes first, since with it the file was not checked. A plan missing without
    // either text means the check was cancelled.
    if (!m_strReadError.isEmpty() || !m_bPlanned) {
        const QString why = !m_strReadError.isEmpty() ? m_strReadError
            : !m_strCheckError.isEmpty()
            ? m_strCheckError
            : QStringLiteral("the check of the file was cancelled; change a field or the encoding to check it again.");
        m_pCounts->setText(QStringLiteral("Nothing can be imported: %1").arg(why));
        m_pImport->setEnabled(false);
        return;
    }
    const QString line = QStringLiteral("Line");
    for (const CsvDuplicate &duplicate : std::as_const(m_plan.firstDuplicates))
        m_pDuplicates->addItem(DuplicateRowText(line, duplicate.line, duplicate.artistName, duplicate.title));
    // The plan lists just the first duplicates: with 250 counted and 100 listed, a last line says
    // "... and 150 more".
    if (m_plan.duplicateCount > m_plan.firstDuplicates.size())
        m_pDuplicates->addItem(QStringLiteral("... and %1 more").arg(m_plan.duplicateCount - m_plan.firstDuplicates.size()));
    const bool all = m_pImportDuplicates->isChecked();
    m_pCounts->setText(ImportCountsText(m_plan.newCount, m_plan.duplicateCount, all));
    m_pImport->setEnabled(PostsToImport(m_plan.newCount, m_plan.duplicateCount, all) > 0);
}

// Carries out the last plan. While it runs, m_bBusy makes CheckFile and done wait, so the plan is
// not replaced and the dialog not closed under the import.
void CCsvImportDlg::OnImport()
{
    if (!m_bPlanned || m_bBusy)
        return;
    m_bBusy = true;
    // Read once before the start, so toggling the box during the import does not change what is
    // saved.
    const bool all = m_pImportDuplicates->isChecked();
    const qint64 imported = RunImportWithProgress(
        this, QLatin1String(kTitle),
        [&](const ExportProgress &progress) { return RunCsvFileImport(m_doc.GetDatabase(), m_plan, all, progress); },
        [this] { return !m_bClosed; });
    m_bBusy = false;
    // A negative result means that nothing was saved. A finished import counts even when the user
    // closed the window meanwhile: the dialog then ends as Accepted, so the caller sees the new
    // posts.
    if (imported >= 0) {
        m_nImported = imported;
        QDialog::done(Accepted);
    } else if (m_bClosed) {
        QDialog::done(m_nClosedResult);
    } else {
        // The preview shows the file as it is now: it may have changed since it was checked.
        CheckFile();
    }
}

// Cancel, Escape and the window's close button all end here. While work runs the result is only
// kept; the progress callbacks see m_bClosed and stop, and then CheckFile or OnImport closes the
// dialog with that result.
void CCsvImportDlg::done(int result)
{
    // Closed while the window answers during a check or an import: that stops first.
    if (m_bBusy) {
        m_bClosed = true;
        m_nClosedResult = result;
        return;
    }
    QDialog::done(result);
}
