/*
 * Shows one track on five pages and writes the pages back into the caller's track only when the
 * dialog is accepted. The constructor builds the pages, loads an existing track, sizes the window
 * and then records what the fields hold. Rejecting compares the fields with that record and asks
 * before a difference is lost. The track is held by reference, so it must outlive the dialog.
 */
#include "TrackDlg.h"

#include "TrackPages.h"
#include "settings/Settings.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Characters of a title in view at the opening size, measured on title-case text (the font's
// average character is narrower than most titles), and the room around the tabs and a field.
const int kTitleChars = 60;
const QString kSampleTitle = QStringLiteral("The Quiet Harbour Sessions Live At Kestrel Avenue");
const int kSheetMargin = 24;
const int kFieldMargin = 12;

} // namespace

CTrackDlg::CTrackDlg(TrackItem &track, const LookupNames &names, bool isNew, CSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_track(track)
    , m_settings(settings)
    , m_pSheet(new QTabWidget(this))
{
    setObjectName(QStringLiteral("trackEditor"));
    m_pages = {new CTrackGeneralPage(this), new CTrackDetailsPage(this), new CTrackPersonalPage(this),
               new CTrackLyricsPage(this), new CTrackNotesPage(this)};
    // Matched to m_pages by index, so both lists must keep the same order and length.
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
    m_pSheet->setMinimumWidth(m_pSheet->tabBar()->sizeHint().width() + kSheetMargin);
    setSizeGripEnabled(true);
    resize(OpeningSize());
    m_pages.constFirst()->FocusFirstField();
    // Taken last, after loading, because values filled in later would count as the user's changes.
    m_unchangedFields = CFieldSnapshot::Of(this);
}

QSize CTrackDlg::OpeningSize()
{
    QSize opening = m_settings.TrackEditorSize();
    if (!opening.isValid()) {
        // The title's width holds only for the first opening size: the user may make it narrower.
        auto *title = findChild<QLineEdit *>(QStringLiteral("title"));
        const QFontMetrics metrics = title->fontMetrics();
        // Scales the sample's width to kTitleChars characters: if its 49 characters measure 343
        // pixels, the field gets 343 * 60 / 49 + 12 = 432. Multiplying first keeps the integer
        // division from losing much.
        title->setMinimumWidth(metrics.horizontalAdvance(kSampleTitle) * kTitleChars / int(kSampleTitle.size())
                               + kFieldMargin);
        opening = sizeHint();
        title->setMinimumWidth(0);
    }
    // The screen limit comes second, so it wins when the minimum size is larger than the screen.
    opening = opening.expandedTo(minimumSizeHint());
    if (const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        opening = opening.boundedTo(screen->availableGeometry().size());
    return opening;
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
