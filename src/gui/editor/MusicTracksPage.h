#pragma once

#include "LookupBinding.h"
#include "storage/TrackItem.h"

#include <QWidget>

#include <functional>

class CSettings;
class QPushButton;
class QTableWidget;

// The tracks of the edited item: one row per track, added and edited in the track editor.
// Tracks reach the catalog when the item is saved; a stored track that is deleted leaves the
// catalog at once.
class CMusicTracksPage final : public QWidget
{
    Q_OBJECT

public:
    // Removes a stored track from the catalog; true on success.
    using TrackDeleter = std::function<bool(qint32 trackId)>;

    CMusicTracksPage(const CSettings &settings, QWidget *parent = nullptr);

    void SetLookupNames(const LookupNames &names) { m_lookupNames = names; }
    void SetTrackDeleter(const TrackDeleter &deleter) { m_deleter = deleter; }

    // Appends one row per track, in the given order, numbers as they are.
    void AppendTracks(const CTrackArray &tracks);
    CTrackArray Tracks() const { return m_tracks; }
    void Clear();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AddTrack();
    void EditTrack();
    void DeleteTrack();
    void UpdateButtons();
    void WriteRow(int row);

    CTrackArray m_tracks; // one per row, in row order
    LookupNames m_lookupNames;
    TrackDeleter m_deleter;
    QTableWidget *m_pList;
    QPushButton *m_pEdit;
    QPushButton *m_pDelete;
};
