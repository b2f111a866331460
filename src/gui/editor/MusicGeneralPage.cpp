/*
 * Builds the general page of the item editor and moves values between its widgets and a MusicItem.
 * The tables m_lookups and m_texts, filled while the page is built, pair widgets with record
 * fields and drive loading, saving and clearing; the year, date, check box, radio buttons and
 * labels are handled one by one. A chosen cover is shown by its source path and noted in
 * m_chosenImages. To store it, SaveItem() comes first, CopyChosenImages() then swaps the path for
 * the copied file's name, and ImagesStored() shows that name.
 */
#include "MusicGeneralPage.h"

#include "AutoCompleteCombo.h"
#include "storage/CoverImageCopy.h"
#include "EditorWidgets.h"
#include "settings/Settings.h"
#include "SplitDateEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const int kThumbSize = 48;

// The counterpart of the year handling in SaveItem(): kYearNotSet shows as an empty edit, 1994 as
// "1994".
QString YearText(qint32 year)
{
    return year == kYearNotSet ? QString() : QString::number(year);
}

} // namespace

CMusicGeneralPage::CMusicGeneralPage(CSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
{
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    // A field added through these two helpers also enters its binding table, so filling, loading,
    // saving and clearing cover it without further code.
    auto addCombo = [this](QFormLayout *form, const QString &label, const char *name,
                           const LookupTable *table, QString MusicItem::*field) {
        return LookupBindings::AddCombo(m_lookups, form, label, name, table, field, this);
    };
    auto addEdit = [this](QFormLayout *form, const QString &label, const char *name,
                          QString MusicItem::*field) {
        return LookupBindings::AddEdit(m_texts, form, label, name, field, this);
    };

    // Left column, in tab order.
    m_pArtist = addCombo(left, tr("&Artist:*"), "artist", &Lookups::Artists, &MusicItem::artistName);
    m_pTitle = addEdit(left, tr("&Title:*"), "title", &MusicItem::title);
    addCombo(left, tr("St&udio:"), "studio", &Lookups::Studios, &MusicItem::studioName);
    addCombo(left, tr("&Producer:"), "producer", &Lookups::Producers, &MusicItem::producerName);
    addCombo(left, tr("&Engineer:"), "engineer", &Lookups::Engineers, &MusicItem::engineerName);
    addCombo(left, tr("Con&ductor:"), "conductor", &Lookups::Conductors, &MusicItem::conductorName);
    addCombo(left, tr("&Orchestra:"), "orchestra", &Lookups::Orchestras, &MusicItem::orchestraName);
    addCombo(left, tr("Lan&guage:"), "language", &Lookups::Languages, &MusicItem::languageName);
    addCombo(left, tr("Countr&y:"), "country", &Lookups::Countries, &MusicItem::countryName);
    EditorWidgets::AddLabelledRow(left, tr("&Front Image:"), MakeImageRow(m_pFrontImage, m_pFrontThumb, QStringLiteral("Front")));
    EditorWidgets::AddLabelledRow(left, tr("&Back Image:"), MakeImageRow(m_pBackImage, m_pBackThumb, QStringLiteral("Back")));
    // MakeImageRow() creates these edits itself, so they are bound by hand. This must come after
    // the calls above, which set the two pointers; unbound, the image names would be neither
    // loaded nor saved.
    m_texts.append({m_pFrontImage, &MusicItem::frontImage});
    m_texts.append({m_pBackImage, &MusicItem::backImage});
    auto *lookup = new QPushButton(tr("Get info from FreeDB"), this);
    lookup->setObjectName(QStringLiteral("freedbLookup"));
    connect(lookup, &QPushButton::clicked, this, &CMusicGeneralPage::cdLookupRequested);
    auto *mbLookup = new QPushButton(tr("Get info from MusicBrainz"), this);
    mbLookup->setObjectName(QStringLiteral("musicBrainzLookup"));
    connect(mbLookup, &QPushButton::clicked, this, &CMusicGeneralPage::musicBrainzLookupRequested);
    auto *lookups = new QHBoxLayout;
    lookups->addWidget(lookup);
    lookups->addWidget(mbLookup);
    left->addRow(QString(), lookups);
    m_pInCollection = new QCheckBox(tr("&In Collection"), this);
    m_pInCollection->setObjectName(QStringLiteral("inCollection"));
    left->addRow(QString(), m_pInCollection);

    // Right column.
    m_pGenre = addCombo(right, tr("&Genre:"), "genre", &Lookups::Categories, &MusicItem::genreName);
    addCombo(right, tr("S&ubcategory:"), "subcategory", &Lookups::Subcategories, &MusicItem::subcatName);
    addCombo(right, tr("&Media Type:"), "mediaType", &Lookups::Types, &MusicItem::typeName);
    addCombo(right, tr("&Label:"), "label", &Lookups::Labels, &MusicItem::labelName);
    addEdit(right, tr("&Labelnumber:"), "labelNumber", &MusicItem::labelNumber);
    addEdit(right, tr("&Barcode:"), "barcode", &MusicItem::barcode);
    m_pLength = addEdit(right, tr("Lengt&h:"), "length", &MusicItem::length);
    // The year is a number in the record while the bindings carry strings, so each method that
    // moves values treats it separately.
    m_pYear = EditorWidgets::AddDigitsEdit(right, tr("Recording&year:"), "recordingYear", this);
    m_pRecordingDate = new CSplitDateEdit(tr("Recordingdate"), this);
    m_pRecordingDate->setObjectName(QStringLiteral("recordingDate"));
    EditorWidgets::AddLabelledRow(right, tr("&Recordingdate:"), m_pRecordingDate);
    addEdit(right, tr("&Tourname:"), "tourName", &MusicItem::tourName);

    auto *adBox = new QGroupBox(tr("&A/D"), this);
    auto *adGrid = new QGridLayout(adBox);
    m_pAd = new QButtonGroup(this);
    const QStringList adNames = {tr("N/A"), tr("AAD"), tr("ADD"), tr("DAD"), tr("DDD")};
    for (int i = 0; i < adNames.size(); ++i) {
        auto *radio = new QRadioButton(adNames.at(i), adBox);
        radio->setObjectName(QStringLiteral("ad%1").arg(i));
        // The button's id is the value stored in the item's ad field, so the order of adNames must
        // not change: 0 is N/A and 4 is DDD.
        m_pAd->addButton(radio, i);
        // Fills the grid by columns of three: buttons 0 to 2 go into the first column, 3 and 4
        // into the second.
        adGrid->addWidget(radio, i % 3, i / 3);
    }
    right->addRow(adBox);
    m_pFreedbId = new QLabel(this);
    m_pFreedbId->setObjectName(QStringLiteral("freedbId"));
    right->addRow(tr("FreeDB ID:"), m_pFreedbId);
    // Set by a MusicBrainz lookup; shown, kept with the item, never typed.
    addEdit(right, tr("MusicBrain&z ID:"), "mbid", &MusicItem::mbid)->setReadOnly(true);

    m_pStatus = new QLabel(this);
    m_pStatus->setObjectName(QStringLiteral("lookupStatus"));
    // Carries `contents` through load and save; never shown.
    m_pContents = new QPlainTextEdit(this);
    m_pContents->hide();

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(30);
    columns->addLayout(right, 1);
    auto *page = new QVBoxLayout(this);
    page->addLayout(columns);
    page->addStretch();
    page->addWidget(m_pStatus);

    setFocusProxy(m_pArtist);
    // Has to come last, because Reset() touches nearly every widget made above and expects button
    // 0 to exist.
    Reset();
}

// Hands the new edit and thumbnail back through the reference parameters and returns the row that
// holds them. The side also forms the object names, so "Front" gives frontImage, frontBrowse and
// frontThumbnail.
QWidget *CMusicGeneralPage::MakeImageRow(QLineEdit *&edit, QLabel *&thumb, const QString &side)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    edit = new QLineEdit(row);
    edit->setObjectName(side.toLower() + QStringLiteral("Image"));
    auto *browse = new QPushButton(QStringLiteral("..."), row);
    browse->setObjectName(side.toLower() + QStringLiteral("Browse"));
    browse->setAccessibleName(tr("Browse for the %1 image").arg(side.toLower()));
    browse->setMaximumWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    thumb = new QLabel(row);
    thumb->setObjectName(side.toLower() + QStringLiteral("Thumbnail"));
    thumb->setFixedSize(kThumbSize, kThumbSize);
    thumb->setAlignment(Qt::AlignCenter);
    layout->addWidget(edit, 1);
    layout->addWidget(browse);
    layout->addWidget(thumb);
    // Focus given to the row goes on to the edit, which lets the label's mnemonic reach it.
    row->setFocusProxy(edit);
    QLineEdit *target = edit;
    QLabel *picture = thumb;
    connect(browse, &QPushButton::clicked, this, [this, target, side] { BrowseImage(target, side); });
    // Every change of the text redraws the picture, whether typed or set by code, so the methods
    // that set an image name need not update the thumbnail.
    connect(edit, &QLineEdit::textChanged, this, [this, picture](const QString &name) { ShowThumbnail(picture, name); });
    return row;
}

void CMusicGeneralPage::FillLookups(const LookupNames &names)
{
    LookupBindings::FillAll(m_lookups, names);
}

void CMusicGeneralPage::LoadItem(const MusicItem &item)
{
    for (const auto &b : m_lookups)
        b.combo->ShowName(item.*b.field);
    for (const auto &b : m_texts)
        b.edit->setText(item.*b.field);
    m_pYear->setText(YearText(item.year));
    m_pInCollection->setChecked(item.inCollection != 0);
    // button() returns null for a value without a radio button; the current choice then stays.
    if (QAbstractButton *radio = m_pAd->button(item.ad))
        radio->setChecked(true);
    m_pFreedbId->setText(item.freedbId);
    m_pContents->setPlainText(item.contents);
    m_pRecordingDate->Load(item.recordingDate);
}

QWidget *CMusicGeneralPage::ArtistField() const
{
    return m_pArtist;
}

QWidget *CMusicGeneralPage::TitleField() const
{
    return m_pTitle;
}

// The date is read first because it is the one field here that can be refused. A false return
// therefore leaves the other fields of the item untouched.
bool CMusicGeneralPage::SaveItem(MusicItem &item, FieldProblem &problem) const
{
    if (!m_pRecordingDate->Read(item.recordingDate, problem))
        return false;
    for (const auto &b : m_lookups)
        item.*b.field = b.combo->Text();
    // For a newly chosen cover this puts the full source path into the item; CopyChosenImages()
    // replaces it with the stored name.
    for (const auto &b : m_texts)
        item.*b.field = b.edit->text();
    // Empty is tested separately because DigitsValue() gives 0 for an empty text, not kYearNotSet.
    item.year = m_pYear->text().isEmpty() ? kYearNotSet : EditorWidgets::DigitsValue(m_pYear->text());
    item.inCollection = m_pInCollection->isChecked() ? 1 : 0;
    // checkedId() is -1 when no button is checked, which is stored as 0, the N/A choice.
    item.ad = qMax(0, m_pAd->checkedId());
    item.freedbId = m_pFreedbId->text();
    item.contents = m_pContents->toPlainText();
    return true;
}

void CMusicGeneralPage::Reset()
{
    // Forgetting the choices keeps a cover picked for the previous item from being copied for the
    // next one.
    m_chosenImages.clear();
    for (const auto &b : m_lookups)
        b.combo->setEditText(QString());
    for (const auto &b : m_texts)
        b.edit->clear();
    m_pContents->clear();
    m_pFreedbId->clear();
    m_pRecordingDate->Clear();
    m_pYear->clear(); // nobody typed a year
    m_pInCollection->setChecked(true);
    m_pAd->button(0)->setChecked(true);
}

// Overwrites these six fields even where the lookup brought an empty value; all others keep what
// the user entered.
void CMusicGeneralPage::ApplyLookup(const MusicItem &item)
{
    m_pArtist->setEditText(item.artistName);
    m_pTitle->setText(item.title);
    m_pGenre->setEditText(item.genreName);
    m_pLength->setText(item.length);
    m_pYear->setText(YearText(item.year));
    m_pFreedbId->setText(item.freedbId);
}

// Fills gaps and overwrites nothing: with a typed title and an empty length, the title stays and
// the length is taken from the item.
void CMusicGeneralPage::ApplyUnknownDisc(const MusicItem &item)
{
    if (m_pArtist->currentText().isEmpty())
        m_pArtist->setEditText(item.artistName);
    if (m_pTitle->text().isEmpty())
        m_pTitle->setText(item.title);
    if (m_pLength->text().isEmpty())
        m_pLength->setText(item.length);
}

void CMusicGeneralPage::ApplyRelease(const MusicItem &item, const std::shared_ptr<QTemporaryDir> &coverFolder)
{
    // Picks the bound fields a release may overwrite. The others, such as studio or genre, keep
    // their text. A field listed here also has to be in one of the two binding tables to be
    // reached by the loops below.
    static const QVector<QString MusicItem::*> fields = {
        &MusicItem::artistName, &MusicItem::title, &MusicItem::labelName, &MusicItem::labelNumber,
        &MusicItem::countryName, &MusicItem::typeName, &MusicItem::length, &MusicItem::barcode,
        &MusicItem::mbid,
    };
    for (const auto &b : m_lookups) {
        if (fields.contains(b.field))
            b.combo->setEditText(item.*b.field);
    }
    for (const auto &b : m_texts) {
        if (fields.contains(b.field))
            b.edit->setText(item.*b.field);
    }
    // A QTemporaryDir deletes its folder when the last shared pointer to it goes. The page holds
    // on to it because the cover files are not copied until the item is saved.
    if (coverFolder)
        m_coverFolders.append(coverFolder);
    for (const auto &[edit, path] : {std::pair(m_pFrontImage, item.frontImage), std::pair(m_pBackImage, item.backImage)}) {
        // A release without a cover for this side leaves the present image alone.
        if (path.isEmpty())
            continue;
        edit->setText(path);
        // Marks the downloaded file as chosen, so that saving copies it out of the temporary
        // folder.
        if (coverFolder)
            m_chosenImages.insert(edit, path);
    }
    // As every field above: the release's year, "not set" for a release without a date.
    m_pYear->setText(YearText(item.year));
    // A default item supplies the "no id" value to compare with, so a release without a FreeDB id
    // does not wipe out the one shown.
    const MusicItem fresh;
    if (item.freedbId != fresh.freedbId)
        m_pFreedbId->setText(item.freedbId);
}

QString CMusicGeneralPage::Mbid() const
{
    // The edit has no member of its own and is found through its binding.
    for (const auto &b : m_texts) {
        if (b.field == &MusicItem::mbid)
            return b.edit->text();
    }
    return QString();
}

void CMusicGeneralPage::SetStatusText(const QString &text)
{
    m_pStatus->setText(text);
}

QString CMusicGeneralPage::StatusText() const
{
    return m_pStatus->text();
}

void CMusicGeneralPage::BrowseImage(QLineEdit *edit, const QString &side)
{
    const QString errorCaption = tr("Calyx Music - Error");
    const QString title = m_pTitle->text();
    // The title is needed because CopyCoverImage() is later given it together with the side.
    if (title.isEmpty()) {
        QMessageBox::critical(this, errorCaption, tr("Please enter a title first"));
        return;
    }
    const QString source = EditorWidgets::ChooseExistingFile(
        this, QStringLiteral("Image Files|*.bmp;*.gif;*.jpg;*.jpeg;*.png||"));
    if (source.isEmpty())
        return;
    // Shown now, copied on save: Close must leave the image folder as it was.
    edit->setText(source);
    // Keyed by the edit, so choosing again replaces the earlier choice for that side.
    m_chosenImages.insert(edit, source);
}

// Call it after SaveItem(), which fills the title used here and would otherwise write the source
// path over the new name. The paths of the files made are added to copied, so the caller can tell
// which files this save created.
bool CMusicGeneralPage::CopyChosenImages(MusicItem &item, QStringList &copied, FieldProblem &problem) const
{
    const struct
    {
        QLineEdit *edit;
        const char *side;
        QString MusicItem::*field;
    } images[] = {{m_pFrontImage, "Front", &MusicItem::frontImage}, {m_pBackImage, "Back", &MusicItem::backImage}};
    for (const auto &image : images) {
        const QString source = m_chosenImages.value(image.edit);
        // A choice counts as long as the edit still shows it. If the user picked a file and then
        // typed "y.jpg", nothing is copied and the item keeps "y.jpg".
        if (source.isEmpty() || image.edit->text() != source)
            continue;
        const QString name = CopyCoverImage(source, item.title, QLatin1String(image.side), m_settings.ImagePath());
        if (name.isEmpty()) {
            // Both covers are stored or neither: when the front was copied and the back fails, the
            // front's copy is removed again.
            for (const QString &path : std::as_const(copied))
                QFile::remove(path);
            copied.clear();
            problem = {tr("Unable to copy the file to the image directory. It might be that there is a movie "
                          "with the same title, causing the program to create a image filename that already exists."),
                       image.edit};
            return false;
        }
        // The list gets the full path, for removing the file, while the item gets the bare name,
        // which is resolved against the image folder.
        copied << QDir(m_settings.ImagePath()).filePath(name);
        item.*image.field = name;
    }
    return true;
}

// Treats the covers already named on the page as newly chosen files, so the next save makes copies
// of them instead of sharing the files with another post.
void CMusicGeneralPage::CopyImagesOnSave()
{
    for (QLineEdit *edit : {m_pFrontImage, m_pBackImage}) {
        // The empty case is split off because filePath() of an empty name gives the folder itself,
        // which exists and would pass the test below.
        const QString source = edit->text().isEmpty() ? QString() : QDir(m_settings.ImagePath()).filePath(edit->text());
        if (source.isEmpty() || !QFile::exists(source))
            continue; // a cover that is not there is left named as it was
        edit->setText(source);
        m_chosenImages.insert(edit, source);
    }
}

// Replaces the source paths with the stored names once a save is done. Without clearing the
// choices and the paths, saving again would copy the same files a second time.
void CMusicGeneralPage::ImagesStored(const MusicItem &item)
{
    m_chosenImages.clear();
    m_pFrontImage->setText(item.frontImage);
    m_pBackImage->setText(item.backImage);
}

void CMusicGeneralPage::ShowThumbnail(QLabel *thumb, const QString &name)
{
    // filePath() returns an absolute path unchanged, so this works for a stored name and for a
    // source path just chosen. A missing or unreadable file gives a null pixmap and clears the
    // thumbnail.
    const QPixmap picture = name.isEmpty() ? QPixmap() : QPixmap(QDir(m_settings.ImagePath()).filePath(name));
    if (picture.isNull()) {
        thumb->clear();
        return;
    }
    // The longer side becomes 48 pixels and the shape is kept: a 600 by 300 picture is shown as 48
    // by 24.
    thumb->setPixmap(picture.scaled(kThumbSize, kThumbSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
