/*
 * Asks for a release by one of three ways and, when given a lookup, runs it on OK. The radio
 * buttons carry the search kind as their id, so the checked id says which way is chosen. Edits and
 * radio changes lead to UpdateState, which enables OK from the same Search() value that accept()
 * hands to the lookup. The dialog closes with OK only on a found release, or at once when there is
 * no lookup.
 */
#include "FindReleaseDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Puts the label in column 1 and the edit in column 2, leaving column 0 as the indent under the
// radio button. The buddy lets a mnemonic in the label move the focus to the edit.
QLineEdit *AddEdit(QGridLayout *grid, int row, const QString &label, const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    auto *text = new QLabel(label, parent);
    text->setBuddy(edit);
    grid->addWidget(text, row, 1);
    grid->addWidget(edit, row, 2);
    return edit;
}

} // namespace

CFindReleaseDlg::CFindReleaseDlg(QWidget *parent, Lookup lookup)
    : QDialog(parent)
    , m_lookup(std::move(lookup))
    , m_pKind(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("findRelease"));
    setWindowTitle(tr("Find Release"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto *grid = new QGridLayout;
    const auto addKind = [this, grid](int row, const QString &text, CMbSearch::Kind kind, const char *name) {
        auto *radio = new QRadioButton(text, this);
        radio->setObjectName(QLatin1String(name));
        // The kind doubles as the button's id; Search() and ChosenField() read it back through
        // checkedId().
        m_pKind->addButton(radio, kind);
        grid->addWidget(radio, row, 0, 1, 3);
    };
    addKind(0, tr("By &barcode"), CMbSearch::Barcode, "byBarcode");
    m_pBarcode = AddEdit(grid, 1, tr("Barcode:"), "barcode", this);
    addKind(2, tr("By &catalog number"), CMbSearch::CatalogNumber, "byCatalogNumber");
    m_pCatalogNumber = AddEdit(grid, 3, tr("Catalog number:"), "catalogNumber", this);
    addKind(4, tr("By &artist and title"), CMbSearch::ArtistTitle, "byArtistTitle");
    m_pArtist = AddEdit(grid, 5, tr("Artist:"), "artist", this);
    m_pTitle = AddEdit(grid, 6, tr("Title:"), "title", this);
    grid->setColumnMinimumWidth(0, 16);
    // One way is checked from the start, and the exclusive group keeps it so, which means
    // checkedId() gives a real kind.
    m_pKind->button(CMbSearch::Barcode)->setChecked(true);

    auto *buttons = new QDialogButtonBox(this);
    m_pOk = buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    m_pOk->setDefault(true);
    // Not "&Cancel": "By &catalog number" has the C.
    buttons->addButton(tr("Ca&ncel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Typing into a way's fields chooses that way.
    const auto choose = [this](QLineEdit *edit, CMbSearch::Kind kind) {
        // textEdited comes only from the user's typing, so a setText() from code does not switch
        // the way. textChanged comes from both, so OK stays right in either case.
        connect(edit, &QLineEdit::textEdited, this, [this, kind] { m_pKind->button(kind)->setChecked(true); });
        connect(edit, &QLineEdit::textChanged, this, &CFindReleaseDlg::UpdateState);
    };
    choose(m_pBarcode, CMbSearch::Barcode);
    choose(m_pCatalogNumber, CMbSearch::CatalogNumber);
    choose(m_pArtist, CMbSearch::ArtistTitle);
    choose(m_pTitle, CMbSearch::ArtistTitle);
    connect(m_pKind, &QButtonGroup::idToggled, this, &CFindReleaseDlg::UpdateState);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    m_pBarcode->setFocus();
    // No signal has come from the empty fields yet, so the first state of OK is set by hand.
    UpdateState();
}

// All four fields are copied whichever way is chosen; kind says which of them count. Trimming
// turns a field of blanks into an empty one.
CMbSearch CFindReleaseDlg::Search() const
{
    CMbSearch search;
    search.kind = CMbSearch::Kind(m_pKind->checkedId());
    search.barcode = m_pBarcode->text().trimmed();
    search.catalogNumber = m_pCatalogNumber->text().trimmed();
    search.artist = m_pArtist->text().trimmed();
    search.title = m_pTitle->text().trimmed();
    return search;
}

// Replaces the plain closing of the dialog: the lookup runs while the dialog is still open, and
// its result decides whether the base class's accept() is called.
void CFindReleaseDlg::accept()
{
    if (!m_lookup) {
        QDialog::accept();
        return;
    }
    m_result = m_lookup(this, Search());
    if (m_result.outcome == CLookupResult::Found) {
        QDialog::accept();
        return;
    }
    // A cancelled lookup gets no message, as the user stopped it. The dialog stays open in that
    // case too.
    if (m_result.outcome != CLookupResult::Cancelled)
        QMessageBox::warning(this, windowTitle(), m_result.status);
    // The whole text is selected so that typing replaces the value that led nowhere.
    if (QLineEdit *field = ChosenField()) {
        field->setFocus();
        field->selectAll();
    }
}

QLineEdit *CFindReleaseDlg::ChosenField() const
{
    switch (m_pKind->checkedId()) {
    case CMbSearch::Barcode:
        return m_pBarcode;
    case CMbSearch::CatalogNumber:
        return m_pCatalogNumber;
    case CMbSearch::ArtistTitle:
        // This way has two fields; the artist, being the first, gets the focus.
        return m_pArtist;
    }
    return nullptr;
}

void CFindReleaseDlg::UpdateState()
{
    m_pOk->setEnabled(Search().IsComplete());
}
