/*
 * Ties form fields to members of TrackItem. The page constructors call AddCombo, AddEdit and
 * AddText, which create a widget and record it with a pointer to a string member; the base
 * LoadTrack and SaveTrack then walk these records in opposite directions. Members that are not
 * handled this way, such as year and grade, are copied by overrides that call the base method
 * first. The order of the Add calls is the order on screen.
 */
#include "TrackPages.h"

#include "AutoCompleteCombo.h"
#include "EditorWidgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

CTrackPage::CTrackPage(QWidget *parent) : QWidget(parent), m_pForm(new QFormLayout(this))
{
}

// The combos exist once the page is constructed, so this can run at any time after that; CTrackDlg
// does it before LoadTrack.
void CTrackPage::FillLookups(const LookupNames &names)
{
    LookupBindings::FillAll(m_lookups, names);
}

// The expression track.*b.field picks the member a binding points to: for the title edit it reads
// track.title.
void CTrackPage::LoadTrack(const TrackItem &track)
{
    for (const auto &b : m_lookups)
        b.combo->ShowName(track.*b.field);
    for (const auto &b : m_edits)
        b.edit->setText(track.*b.field);
    for (const auto &b : m_texts)
        b.edit->setPlainText(track.*b.field);
}

// Overwrites every bound member, also with the text of fields the user did not touch or left
// empty.
void CTrackPage::SaveTrack(TrackItem &track) const
{
    for (const auto &b : m_lookups)
        track.*b.field = b.combo->Text();
    for (const auto &b : m_edits)
        track.*b.field = b.edit->text();
    for (const auto &b : m_texts)
        track.*b.field = b.edit->toPlainText();
}

void CTrackPage::FocusFirstField()
{
    for (int row = 0; row < m_pForm->rowCount(); ++row) {
        // Both roles are looked at because AddText adds its edit as a spanning row. Its caption
        // spans a row too, but a label takes no focus by default and is passed over.
        for (const auto role : {QFormLayout::FieldRole, QFormLayout::SpanningRole}) {
            QLayoutItem *item = m_pForm->itemAt(row, role);
            if (item && item->widget() && item->widget()->focusPolicy() != Qt::NoFocus) {
                item->widget()->setFocus();
                return;
            }
        }
    }
}

// A combo added here needs no further code: FillLookups, LoadTrack and SaveTrack reach it through
// its binding.
void CTrackPage::AddCombo(const QString &label, const char *name, const LookupTable *table,
                          QString TrackItem::*field)
{
    m_lookups.append({EditorWidgets::AddCombo(m_pForm, label, name, this), table, field});
}

QLineEdit *CTrackPage::AddEdit(const QString &label, const char *name, QString TrackItem::*field)
{
    QLineEdit *edit = EditorWidgets::AddEdit(m_pForm, label, name, this);
    m_edits.append({edit, field});
    return edit;
}

void CTrackPage::AddText(const QString &label, const char *name, QString TrackItem::*field)
{
    auto *edit = new QPlainTextEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setTabChangesFocus(true);
    auto *caption = new QLabel(label, this);
    // The caption has a row of its own, so the form layout does not link it to the edit. The buddy
    // makes the caption's shortcut key reach the field.
    caption->setBuddy(edit);
    m_pForm->addRow(caption);
    m_pForm->addRow(edit);
    m_texts.append({edit, field});
}

CTrackGeneralPage::CTrackGeneralPage(QWidget *parent) : CTrackPage(parent)
{
    // Added first, so that FocusFirstField finds the title.
    AddEdit(tr("&Title:*"), "title", &TrackItem::title);
    // The year is kept outside the bindings, which hold pointers to string members only.
    m_pYear = EditorWidgets::AddDigitsEdit(Form(), tr("&Year:"), "year", this);
    AddCombo(tr("&Artist:"), "artist", &Lookups::Artists, &TrackItem::artistName);
    AddEdit(tr("Lengt&h:"), "length", &TrackItem::length);
    AddCombo(tr("&Songwriter:"), "songwriter", &Lookups::Songwriters, &TrackItem::songwriterName);
    AddCombo(tr("Con&ductor:"), "conductor", &Lookups::Conductors, &TrackItem::conductorName);
    AddCombo(tr("O&rchestra:"), "orchestra", &Lookups::Orchestras, &TrackItem::orchestraName);
    AddCombo(tr("&Label:"), "label", &Lookups::Labels, &TrackItem::labelName);
    AddEdit(tr("Label &Number:"), "labelNumber", &TrackItem::labelNumber);
}

void CTrackGeneralPage::LoadTrack(const TrackItem &track)
{
    CTrackPage::LoadTrack(track);
    // A new track is not loaded by CTrackDlg, so its year field stays as the constructor made it.
    m_pYear->setText(QString::number(track.year));
}

void CTrackGeneralPage::SaveTrack(TrackItem &track) const
{
    CTrackPage::SaveTrack(track);
    track.year = EditorWidgets::DigitsValue(m_pYear->text());
}

// Everything here is bound, so the base class loads and saves the page without overrides.
CTrackDetailsPage::CTrackDetailsPage(QWidget *parent) : CTrackPage(parent)
{
    AddCombo(tr("&Studio:"), "studio", &Lookups::Studios, &TrackItem::studioName);
    AddCombo(tr("&Producer:"), "producer", &Lookups::Producers, &TrackItem::producerName);
    AddCombo(tr("&Engineer:"), "engineer", &Lookups::Engineers, &TrackItem::engineerName);
    AddCombo(tr("&Language:"), "language", &Lookups::Languages, &TrackItem::languageName);
    AddCombo(tr("Countr&y:"), "country", &Lookups::Countries, &TrackItem::countryName);
}

CTrackPersonalPage::CTrackPersonalPage(QWidget *parent) : CTrackPage(parent)
{
    // The genre combo takes its names from the table called Categories.
    AddCombo(tr("&Genre:"), "genre", &Lookups::Categories, &TrackItem::genreName);
    AddCombo(tr("&Subcategory:"), "subcategory", &Lookups::Subcategories, &TrackItem::subcatName);
    m_pGrade = EditorWidgets::AddGradeSlider(Form(), tr("G&rade:"), 1, this);

    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pAudioFile = new QLineEdit(row);
    m_pAudioFile->setObjectName(QStringLiteral("audioFile"));
    // The path cannot be typed; it changes only through the browse button or LoadTrack.
    m_pAudioFile->setReadOnly(true);
    auto *browse = new QPushButton(QStringLiteral("..."), row);
    browse->setObjectName(QStringLiteral("audioBrowse"));
    browse->setAccessibleName(tr("Browse for the audio file"));
    browse->setMaximumWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    layout->addWidget(m_pAudioFile, 1);
    layout->addWidget(browse);
    // The row is a plain container, so focus given to it is handed on to the path edit.
    row->setFocusProxy(m_pAudioFile);
    EditorWidgets::AddLabelledRow(Form(), tr("&Audio File:"), row);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path = EditorWidgets::ChooseExistingFile(this, QStringLiteral("Audio Files|*.wav;*.wave;*.mp3;*.midi||"));
        // An empty path means nothing was chosen, and the present file is kept.
        if (!path.isEmpty())
            m_pAudioFile->setText(path);
    });
}

void CTrackPersonalPage::LoadTrack(const TrackItem &track)
{
    CTrackPage::LoadTrack(track);
    m_pGrade->setValue(track.grade);
    m_pAudioFile->setText(track.audioFile);
}

// The path is stored as the text shown, so a file picked by browsing reaches the track only at
// this point.
void CTrackPersonalPage::SaveTrack(TrackItem &track) const
{
    CTrackPage::SaveTrack(track);
    track.grade = m_pGrade->value();
    track.audioFile = m_pAudioFile->text();
}

CTrackLyricsPage::CTrackLyricsPage(QWidget *parent) : CTrackPage(parent)
{
    AddText(tr("&Lyrics:"), "lyrics", &TrackItem::lyrics);
}

CTrackNotesPage::CTrackNotesPage(QWidget *parent) : CTrackPage(parent)
{
    AddText(tr("&Notes:"), "notes", &TrackItem::notes);
}
