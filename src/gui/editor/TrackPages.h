#pragma once

#include "LookupBinding.h"
#include "storage/TrackItem.h"

#include <QWidget>

class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QSlider;

// A page of the track editor: its lookup combos and text fields, bound to track fields.
class CTrackPage : public QWidget
{
    Q_OBJECT

public:
    explicit CTrackPage(QWidget *parent = nullptr);

    void FillLookups(const LookupNames &names);
    virtual void LoadTrack(const TrackItem &track);
    virtual void SaveTrack(TrackItem &track) const;
    // Gives the focus to the page's first field (the title on the General page).
    void FocusFirstField();

protected:
    void AddCombo(const QString &label, const char *name, const LookupTable *table, QString TrackItem::*field);
    QLineEdit *AddEdit(const QString &label, const char *name, QString TrackItem::*field);
    // A multi-line text that fills the page under its label.
    void AddText(const QString &label, const char *name, QString TrackItem::*field);
    QFormLayout *Form() const { return m_pForm; }

private:
    QFormLayout *m_pForm;
    QVector<LookupBinding<TrackItem>> m_lookups;
    QVector<TextBinding<QLineEdit, TrackItem>> m_edits;
    QVector<TextBinding<QPlainTextEdit, TrackItem>> m_texts;
};

class CTrackGeneralPage final : public CTrackPage
{
    Q_OBJECT

public:
    explicit CTrackGeneralPage(QWidget *parent = nullptr);
    void LoadTrack(const TrackItem &track) override;
    void SaveTrack(TrackItem &track) const override;

private:
    QLineEdit *m_pYear;
};

class CTrackDetailsPage final : public CTrackPage
{
    Q_OBJECT

public:
    explicit CTrackDetailsPage(QWidget *parent = nullptr);
};

class CTrackPersonalPage final : public CTrackPage
{
    Q_OBJECT

public:
    explicit CTrackPersonalPage(QWidget *parent = nullptr);
    void LoadTrack(const TrackItem &track) override;
    void SaveTrack(TrackItem &track) const override;

private:
    QSlider *m_pGrade;
    QLineEdit *m_pAudioFile;
};

class CTrackLyricsPage final : public CTrackPage
{
    Q_OBJECT

public:
    explicit CTrackLyricsPage(QWidget *parent = nullptr);
};

class CTrackNotesPage final : public CTrackPage
{
    Q_OBJECT

public:
    explicit CTrackNotesPage(QWidget *parent = nullptr);
};
