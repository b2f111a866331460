#include "TrackDlg.h"

#include "TrackPages.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Characters a field shows at the opening size, and the room around the tabs.
const int kFieldChars = 60;
const int kSheetMargin = 24;

} // namespace

CTrackDlg::CTrackDlg(TrackItem &track, const LookupNames &names, bool isNew, QWidget *parent)
    : QDialog(parent)
    , m_track(track)
    , m_pSheet(new QTabWidget(this))
{
    m_pages = {new CTrackGeneralPage(this), new CTrackDetailsPage(this), new CTrackPersonalPage(this),
               new CTrackLyricsPage(this), new CTrackNotesPage(this)};
    const QStringList tabs = {tr("General"), tr("Details"), tr("Personal"), tr("Lyrics"), tr("Notes")};
    for (int i = 0; i < m_pages.size(); ++i) {
        m_pSheet->addTab(m_pages.at(i), tabs.at(i));
        m_pages.at(i)->FillLookups(names);
    }
    m_pSheet->tabBar()->setFocusPolicy(Qt::NoFocus);
    m_pSheet->setCurrentIndex(0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CTrackDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTrackDlg::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pSheet);
    layout->addWidget(buttons);

    if (isNew) {
        setWindowTitle(tr("Add Track"));
    } else {
        setWindowTitle(tr("Edit Track %1: %2").arg(QString::number(track.trackNumber), track.title));
        for (CTrackPage *page : std::as_const(m_pages))
            page->LoadTrack(track);
    }
    // Every tab in view and fields wide enough for a long title; the user may make it larger.
    const int fieldsWidth = fontMetrics().averageCharWidth() * kFieldChars;
    m_pSheet->setMinimumWidth(qMax(m_pSheet->tabBar()->sizeHint().width() + kSheetMargin, fieldsWidth));
    setSizeGripEnabled(true);
    resize(sizeHint());
    m_pages.constFirst()->FocusFirstField();
    m_unchangedFields = CFieldSnapshot::Of(this);
}

void CTrackDlg::reject()
{
    if (CFieldSnapshot::Of(this) != m_unchangedFields
        && !AskDiscardChanges(this, tr("Discard the changes to this track?")))
        return;
    QDialog::reject();
}

void CTrackDlg::accept()
{
    for (const CTrackPage *page : std::as_const(m_pages))
        page->SaveTrack(m_track);
    QDialog::accept();
}
