#pragma once

#include "LookupBinding.h"
#include "storage/MusicItem.h"

#include <QHash>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

class CAutoCompleteCombo;
class CSettings;
class CSplitDateEdit;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct FieldProblem;

// The item's identity and recording: artist, title, the people and places involved, genre, media
// type, label, recording year and date, the A/D code, the cover images and the CD lookup button.
class CMusicGeneralPage final : public QWidget
{
    Q_OBJECT

public:
    CMusicGeneralPage(CSettings &settings, QWidget *parent = nullptr);

    void FillLookups(const LookupNames &names);
    void LoadItem(const MusicItem &item);
    // False, with the reason and the field, when the recording date does not exist.
    bool SaveItem(MusicItem &item, FieldProblem &problem) const;
    // The fields that must not be empty (or blanks only).
    QWidget *ArtistField() const;
    QWidget *TitleField() const;
    // Copies the cover images chosen with "..." into the image folder under their cover names
    // and puts those names into item; copied gets the full paths of the copies. False, with the
    // reason, when a copy fails (the copies made are then removed again).
    bool CopyChosenImages(MusicItem &item, QStringList &copied, FieldProblem &problem) const;
    // After a successful save: the edits show the stored names; nothing is waiting to be copied.
    // The loaded covers count as chosen: a save copies them under names of their own (a duplicate
    // post must not share the files of the post it was copied from).
    void CopyImagesOnSave();
    void ImagesStored(const MusicItem &item);
    // The values of a new item.
    void Reset();
    // Writes what a CD lookup found (artist, title, genre, length, recording year, FreeDB id).
    void ApplyLookup(const MusicItem &item);
    // What a lookup of a disc the server does not know gives ("Unknown", the disc's length) goes
    // only into empty fields: what the user typed stays.
    void ApplyUnknownDisc(const MusicItem &item);
    // Writes what a MusicBrainz lookup found: artist, title, label, label number, country, media
    // type, length, barcode and release id; the year, the FreeDB id and the covers when the lookup
    // had them. The covers (full paths in coverFolder, which the page keeps) are copied into the
    // image folder when the item is saved, as covers chosen with "..." are.
    // The genre and everything else stay as they are.
    void ApplyRelease(const MusicItem &item, const std::shared_ptr<QTemporaryDir> &coverFolder = {});
    // The MusicBrainz release id shown; empty when the post has none.
    QString Mbid() const;
    void SetStatusText(const QString &text);
    QString StatusText() const;

Q_SIGNALS:
    // "Get info from FreeDB" was pressed.
    void cdLookupRequested();
    // "Get info from MusicBrainz" was pressed.
    void musicBrainzLookupRequested();

private:
    QWidget *MakeImageRow(QLineEdit *&edit, QLabel *&thumb, const QString &side);
    void BrowseImage(QLineEdit *edit, const QString &side);
    void ShowThumbnail(QLabel *thumb, const QString &name);

    CSettings &m_settings;
    // The file chosen for each image edit, copied only when the item is saved.
    QHash<QLineEdit *, QString> m_chosenImages;
    QVector<std::shared_ptr<QTemporaryDir>> m_coverFolders; // where downloaded covers wait
    QVector<LookupBinding<MusicItem>> m_lookups;
    QVector<TextBinding<QLineEdit, MusicItem>> m_texts;
    CAutoCompleteCombo *m_pArtist;
    CAutoCompleteCombo *m_pGenre;
    QLineEdit *m_pTitle;
    QLineEdit *m_pLength;
    QLineEdit *m_pFrontImage = nullptr;
    QLineEdit *m_pBackImage = nullptr;
    QLabel *m_pFrontThumb = nullptr;
    QLabel *m_pBackThumb = nullptr;
    QLineEdit *m_pYear;
    CSplitDateEdit *m_pRecordingDate;
    QCheckBox *m_pInCollection;
    QButtonGroup *m_pAd;
    QLabel *m_pFreedbId;
    QLabel *m_pStatus;
    QPlainTextEdit *m_pContents;
};
