#include "TrackDlg.h"

#include "TrackPages.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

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
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CTrackDlg::accept()
{
    for (const CTrackPage *page : std::as_const(m_pages))
        page->SaveTrack(m_track);
    QDialog::accept();
}
