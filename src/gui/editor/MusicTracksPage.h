#pragma once

#include "LookupBinding.h"
#include "storage/TrackItem.h"

#include <QWidget>

class CSettings;
class QPushButton;
class QTableWidget;

// The tracks of the edited item: one row per track, added and edited in the track editor and
// moved up and down. Nothing reaches the catalog before the item is saved: the rows are then
// written and the stored tracks deleted here are removed, with the item, in one transaction.
class CMusicTracksPage final : public QWidget
{
    Q_OBJECT

public:
    CMusicTracksPage(CSettings &settings, QWidget *parent = nullptr);

    void SetLookupNames(const LookupNames &names) { m_lookupNames = names; }

    // Appends one row per track, in the given order, numbers as they are.
    void AppendTracks(const CTrackArray &tracks);
    // Removes these rows as Delete does, without asking: stored tracks leave with the save.
    void RemoveTracks(QVector<int> rows);
    CTrackArray Tracks() const { return m_tracks; }
    // The stored tracks deleted from the list since it was loaded or cleared.
    QVector<qint32> RemovedTrackIds() const { return m_removedTrackIds; }
    void Clear();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AddTrack();
    void EditTrack();
    void DeleteTrack();
    // Moves the chosen row one place up (-1) or down (+1); the numbers stay with the places.
    void MoveTrack(int step);
    int ChosenRow() const;
    void UpdateButtons();
    void WriteRow(int row);

    CTrackArray m_tracks; // one per row, in row order
    QVector<qint32> m_removedTrackIds;
    LookupNames m_lookupNames;
    CSettings &m_settings; // the track editor's size
    QTableWidget *m_pList;
    QPushButton *m_pEdit;
    QPushButton *m_pDelete;
    QPushButton *m_pUp;
    QPushButton *m_pDown;
};
