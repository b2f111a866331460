#pragma once

#include "LookupBinding.h"
#include "storage/TrackItem.h"
#include "UnsavedChanges.h"

#include <QDialog>

class CSettings;
class CTrackPage;
class QTabWidget;

// Edits one track in memory on five tabbed pages. On OK the track holds the edited values; on
// Cancel it is unchanged. It reopens at the size and place it last closed with (DialogGeometry).
class CTrackDlg final : public QDialog
{
    Q_OBJECT

public:
    CTrackDlg(TrackItem &track, const LookupNames &names, bool isNew, CSettings &settings,
              QWidget *parent = nullptr);

    void accept() override;
    // Cancel, Escape and the window's close button: with changes only after the user agrees to
    // discard them.
    void reject() override;

private:
    // The size that shows every tab and a 60-character title, or the one stored before dialogs
    // remembered their geometry.
    QSize OpeningSize();

    TrackItem &m_track;
    const CSettings &m_settings;
    QTabWidget *m_pSheet;
    QVector<CTrackPage *> m_pages;
    CFieldSnapshot m_unchangedFields;
};
