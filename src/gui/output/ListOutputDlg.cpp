/*
 * Lets the user pick, order and size columns, and turns the listed items into a page that is
 * printed, saved as HTML or, in CsvMode, saved as CSV. The state lives in two places: m_columns
 * holds each column's settings, while the list control holds the order and the check marks, and
 * CheckedColumns joins them. Each change goes through RefreshPreview, which writes the whole list
 * to PreviewPath and shows its beginning. Printing reads that file back, so a change that skips
 * the refresh would be missing on paper; saving builds its output from the current state instead.
 */
#include "ListOutputDlg.h"

#include "CheckListCtrl.h"
#include "ListPreview.h"
#include "PageBrowser.h"
#include "PagedPrint.h"
#include "PrintSupport.h"
#include "ProgressFeedback.h"
#include "csv/CsvCommands.h"
#include "document/CollectionDoc.h"
#include "output/HtmlList.h"
#include "settings/ProgramInfo.h"
#include "settings/Settings.h"
#include "support/FileOpenDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <numeric>

namespace {

// The button has no parent at first; it gets one when its layout becomes part of the dialog's.
// Without autoDefault, Enter in the width field does not also press a button.
QPushButton *AddButton(QBoxLayout *layout, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setAutoDefault(false);
    layout->addWidget(button);
    return button;
}

} // namespace

CListOutputDlg::CListOutputDlg(CCollectionDoc &doc, Mode mode, QWidget *parent)
    : QDialog(parent), m_doc(doc), m_nMode(mode)
{
    setObjectName(QStringLiteral("listOutput"));
    setWindowTitle(mode == PrintMode ? QStringLiteral("Print List") : QStringLiteral("Export List"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // The order matters: FillColumns adds rows to the list made by CreateControls, and
    // RefreshPreview reads both the rows and the gridlines box.
    CreateControls();
    FillColumns();
    RefreshPreview();
    if (m_pColumnList->count() > 0) {
        m_pColumnList->setCurrentRow(0);
        // Called directly, so that the width field is filled without relying on a signal from the
        // list.
        OnSelChanged(0);
    }
    resize(760, 560);
}

QString CListOutputDlg::PreviewPath()
{
    return CProgramInfo::GetCacheDir() + QStringLiteral("print.html");
}

void CListOutputDlg::CreateControls()
{
    m_pColumnList = new CCheckListCtrl(this);
    m_pColumnList->setAccessibleName(QStringLiteral("Columns"));
    m_pColumnList->setFixedHeight(150);
    auto *moves = new QVBoxLayout;
    QPushButton *up = AddButton(moves, QStringLiteral("Move &Up"));
    QPushButton *down = AddButton(moves, QStringLiteral("Move &Down"));
    moves->addStretch();

    auto *commands = new QVBoxLayout;
    QPushButton *close = AddButton(commands, QStringLiteral("&Close"));
    m_pPrint = AddButton(commands, m_nMode == PrintMode ? QStringLiteral("&Print") : QStringLiteral("&Save As"));
    m_pPreviewButton = AddButton(commands, QStringLiteral("Print Previe&w"));
    m_pPageSetup = AddButton(commands, QStringLiteral("P&age Setup"));
    m_pGridlines = new QCheckBox(QStringLiteral("Show Gridlines"));
    commands->addWidget(m_pGridlines);
    auto *label = new QLabel(QStringLiteral("Column Width:"));
    commands->addWidget(label);
    auto *widthRow = new QHBoxLayout;
    m_pWidth = new QLineEdit;
    // Negative widths are allowed. Text such as "-" or an empty field can still be there when Set
    // is clicked, which is why OnSetWidth checks the conversion itself.
    m_pWidth->setValidator(new QIntValidator(INT_MIN, INT_MAX, m_pWidth));
    label->setBuddy(m_pWidth);
    widthRow->addWidget(m_pWidth);
    QPushButton *set = AddButton(widthRow, QStringLiteral("S&et"));
    commands->addLayout(widthRow);
    commands->addStretch();
    // Controls a mode does not use are hidden but still created: WriteList reads m_pGridlines in
    // CsvMode too, for the preview.
    m_pPreviewButton->setVisible(m_nMode == PrintMode);
    m_pPageSetup->setVisible(m_nMode == PrintMode);
    m_pGridlines->setVisible(m_nMode != CsvMode);

    m_pPreview = new QTextBrowser(this);
    m_pPreview->setAccessibleName(QStringLiteral("Preview"));
    PreparePageBrowser(*m_pPreview);

    auto *top = new QHBoxLayout;
    top->addWidget(m_pColumnList, 1);
    top->addLayout(moves);
    auto *left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(m_pPreview, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(commands);

    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(up, &QPushButton::clicked, this, [this] { OnMove(-1); });
    connect(down, &QPushButton::clicked, this, [this] { OnMove(1); });
    connect(set, &QPushButton::clicked, this, &CListOutputDlg::OnSetWidth);
    connect(m_pWidth, &QLineEdit::returnPressed, this, &CListOutputDlg::OnSetWidth);
    connect(m_pGridlines, &QCheckBox::clicked, this, &CListOutputDlg::RefreshPreview);
    connect(m_pColumnList, &CCheckListCtrl::checkToggled, this, &CListOutputDlg::RefreshPreview);
    connect(m_pColumnList, &CCheckListCtrl::selChanged, this, &CListOutputDlg::OnSelChanged);
    connect(m_pPrint, &QPushButton::clicked, this, &CListOutputDlg::OnPrintOrSave);
    connect(m_pPreviewButton, &QPushButton::clicked, this, [this] { OnPrintCommand(true); });
    connect(m_pPageSetup, &QPushButton::clicked, this, [this] { CPrintSupport::Shared().PageSetup(this); });
}

// Copies the table's entries into m_columns, which is never reordered afterwards; only an array of
// indexes is sorted, and each row carries its index as data. With A hidden at order 0, B shown at
// order 2 and C shown at order 1, the indexes 0, 1, 2 become 2, 1, 0 and the rows read C, B, A.
void CListOutputDlg::FillColumns()
{
    const ColumnTable &table = m_doc.GetColumnTable();
    for (const ColumnEntry &entry : table.Entries())
        m_columns << ColumnInfo::FromEntry(entry);
    // Shown columns first, each group in the list's order.
    QVector<int> rows(m_columns.size());
    std::iota(rows.begin(), rows.end(), 0);
    // The stable sort keeps columns of equal order in the table's sequence.
    std::stable_sort(rows.begin(), rows.end(), [this](int a, int b) {
        const ColumnInfo &left = m_columns.at(a);
        const ColumnInfo &right = m_columns.at(b);
        if ((left.shown != 0) != (right.shown != 0))
            return left.shown != 0;
        return left.order < right.order;
    });
    for (int index : rows)
        m_pColumnList->AddRow(m_columns.at(index).title, m_columns.at(index).shown != 0, index);
}

// Walks the rows from top to bottom, so the result has the order on screen, and looks each column
// up by the index in its row, since the row number stops matching m_columns once rows are sorted
// or moved. With nothing checked the result is empty.
QVector<ColumnInfo> CListOutputDlg::CheckedColumns() const
{
    QVector<ColumnInfo> checked;
    for (int row = 0; row < m_pColumnList->count(); ++row) {
        if (m_pColumnList->IsChecked(row))
            checked << m_columns.at(m_pColumnList->RowData(row).toInt());
    }
    return checked;
}

// Writes the complete list, without the preview's row limit, to the given path. Order, recycle bin
// state and filter are taken from the document at each call. The override cursor is a stack, so an
// early return added between set and restore would leave the wait cursor on.
bool CListOutputDlg::WriteList(const QString &path) const
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = WriteHtmlList(m_doc.GetDatabase(), CheckedColumns(), m_pGridlines->isChecked() ? 1 : 0,
                                       path, m_doc.GetOrderBy(), m_doc.IsRecycleBin(), m_doc.GetOutputFilter());
    QApplication::restoreOverrideCursor();
    return written;
}

void CListOutputDlg::RefreshPreview()
{
    const QString path = PreviewPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // The left side runs first, so the file is opened only after it has been written. On failure
    // the preview is emptied rather than left showing an outdated list.
    if (!WriteList(path) || !file.open(QIODevice::ReadOnly)) {
        m_pPreview->clear();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Decoded one byte per character, as OnPrintCommand does with the same file, so preview and
    // print show the same text. With 250 items the preview holds the first 100, while the file
    // keeps them all.
    const ListPreview preview = CutListPage(QString::fromLatin1(file.readAll()), kPreviewRows);
    m_pPreview->setHtml(preview.html);
    QApplication::restoreOverrideCursor();
}

void CListOutputDlg::OnPrintCommand(bool preview)
{
    // The whole list, from the file the preview was cut from.
    QFile file(PreviewPath());
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("The list could not be read from \"%1\": %2.")
                                 .arg(QDir::toNativeSeparators(PreviewPath()), file.errorString()));
        return;
    }
    // The browser's search paths go along, so that images with plain names are looked for in the
    // same folders as in the preview.
    const CPagedPrint print(QString::fromLatin1(file.readAll()), m_pPreview->searchPaths());
    file.close();
    if (preview)
        print.Preview(this);
    else
        print.Print(this);
}

void CListOutputDlg::OnSelChanged(int row)
{
    if (row < 0 || row >= m_pColumnList->count())
        return;
    const ColumnInfo &column = m_columns.at(m_pColumnList->RowData(row).toInt());
    // Shown as the number that was set, so a negative width reads back as typed.
    m_pWidth->setText(QString::number(qint32(column.width)));
}

void CListOutputDlg::OnMove(int step)
{
    // The mark is read before the move, because afterwards another row stands at this position.
    // Moving an unchecked column does not change the order of the checked ones, so the page is not
    // written again.
    const int row = m_pColumnList->currentRow();
    const bool checked = m_pColumnList->IsChecked(row);
    if (m_pColumnList->MoveRow(row, step) && checked)
        RefreshPreview();
}

void CListOutputDlg::OnSetWidth()
{
    const int row = m_pColumnList->currentRow();
    bool ok = false;
    const int width = m_pWidth->text().toInt(&ok);
    if (row < 0 || !ok)
        return;
    // The width is stored unsigned: -1 becomes 4294967295, and the cast to qint32 in OnSelChanged
    // turns it back into -1. It is kept for an unchecked column too and applies once that column
    // is checked.
    m_columns[m_pColumnList->RowData(row).toInt()].width = quint32(width);
    RefreshPreview();
}

void CListOutputDlg::OnPrintOrSave()
{
    if (m_nMode == PrintMode)
        OnPrintCommand(false);
    else
        OnSaveAs();
}

void CListOutputDlg::OnSaveAs()
{
    // CSV takes only the checked columns and the document; the HTML page in the preview plays no
    // part in it.
    if (m_nMode == CsvMode) {
        SaveListAsCsv(m_doc, CheckedColumns(), this);
        return;
    }
    CFileOpenDialog dialog(false, QStringLiteral("html"), QStringLiteral("*.html"),
                           CFileOpenDialog::OverwritePrompt | CFileOpenDialog::PathMustExist,
                           QStringLiteral("HTML Files (*.html;*.htm)|*.html;*.htm||"), this);
    if (!dialog.DoModal())
        return;
    // The page is generated again for the chosen path, so saving does not depend on the preview
    // file.
    if (!WriteList(dialog.GetPathName()))
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("The list could not be saved as \"%1\".")
                                 .arg(QDir::toNativeSeparators(dialog.GetPathName())));
}
