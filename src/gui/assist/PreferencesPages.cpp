/*
 * Implements the General, Colors and Templates pages of the preferences. Each constructor copies
 * the current settings into its controls, the handlers change only those controls, and Store
 * copies them back. The controls therefore hold the pending edit, and dropping the page without
 * Store discards it.
 */
#include "PreferencesPages.h"

#include "ColorSampleEdit.h"
#include "settings/Settings.h"
#include "support/ColorRef.h"
#include "support/FileOpenDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QColorDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Gives the page its layout, so it may be called only once for a page: a widget takes a single
// layout. The stretch below keeps the group at the top when the tab is taller than its content.
// The caller lays out the inside of the group.
QGroupBox *AddGroup(QWidget *page, const QString &title)
{
    auto *group = new QGroupBox(title, page);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(group);
    pageLayout->addStretch(1);
    return group;
}

} // namespace

CPreferencesGeneralPage::CPreferencesGeneralPage(CSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
{
    QGroupBox *group = AddGroup(this, QStringLiteral("List view style"));
    m_pGridlines = new QCheckBox(QStringLiteral("Show g&ridlines"), group);
    m_pFullRow = new QCheckBox(QStringLiteral("&Full row select"), group);
    m_pHotTrack = new QCheckBox(QStringLiteral("&Hot tracking"), group);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(m_pGridlines);
    layout->addWidget(m_pFullRow);
    layout->addWidget(m_pHotTrack);

    // The settings hold numbers: any value but 0 shows as ticked, and Store writes back 1 or 0, so
    // a stored 5 becomes 1 after OK.
    m_pGridlines->setChecked(m_settings.ShowGridlines() != 0);
    m_pFullRow->setChecked(m_settings.FullrowSelect() != 0);
    m_pHotTrack->setChecked(m_settings.HotTrack() != 0);
}

// The dialog gives this control the initial focus, so it should stay the first one on the page.
QWidget *CPreferencesGeneralPage::FirstField() const
{
    return m_pGridlines;
}

void CPreferencesGeneralPage::Store()
{
    m_settings.SetShowGridlines(m_pGridlines->isChecked() ? 1 : 0);
    m_settings.SetFullrowSelect(m_pFullRow->isChecked() ? 1 : 0);
    m_settings.SetHotTrack(m_pHotTrack->isChecked() ? 1 : 0);
}

CPreferencesColorPage::CPreferencesColorPage(CSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
{
    QGroupBox *group = AddGroup(this, QStringLiteral("Tree colors"));
    m_pSample = new CColorSampleEdit(group);
    m_pSample->setObjectName(QStringLiteral("colorSample"));
    m_pSample->setText(QStringLiteral("Tree sample"));
    m_pSample->setAccessibleName(QStringLiteral("Tree colors sample"));
    // The sample only displays the colours, so neither Tab nor a click takes the focus to it.
    m_pSample->setFocusPolicy(Qt::NoFocus);
    auto *background = new QPushButton(QStringLiteral("&Background"), group);
    auto *text = new QPushButton(QStringLiteral("Te&xt"), group);
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(m_pSample, 1);
    layout->addWidget(background);
    layout->addWidget(text);

    // The application's palette is used, not the sample's own, since the sample is about to be
    // recoloured. Its Base and Text colours go to the getters as colour numbers, and what comes
    // back is converted to QColor for the sample.
    const QPalette system = QApplication::palette();
    m_pSample->SetBackgroundColor(ColorRefToQColor(m_settings.TreeBkColor(QColorToColorRef(system.color(QPalette::Base)))));
    m_pSample->SetTextColor(ColorRefToQColor(m_settings.TreeTextColor(QColorToColorRef(system.color(QPalette::Text)))));

    connect(background, &QPushButton::clicked, this, &CPreferencesColorPage::OnBackground);
    connect(text, &QPushButton::clicked, this, &CPreferencesColorPage::OnText);
}

void CPreferencesColorPage::OnBackground()
{
    // The picker opens on the sample's present colour, so a second visit continues from the last
    // choice even though nothing is stored yet.
    const QColor chosen = QColorDialog::getColor(m_pSample->BackgroundColor(), this, QStringLiteral("Background"));
    // A cancelled picker returns an invalid colour, and the sample keeps the one it has.
    if (chosen.isValid())
        m_pSample->SetBackgroundColor(chosen);
}

void CPreferencesColorPage::OnText()
{
    // Works as OnBackground does, with cancel again leaving the sample alone.
    const QColor chosen = QColorDialog::getColor(m_pSample->TextColor(), this, QStringLiteral("Text"));
    if (chosen.isValid())
        m_pSample->SetTextColor(chosen);
}

// The sample is the only place the choice is kept. Both colours are written on each OK, also when
// neither button was used.
void CPreferencesColorPage::Store()
{
    m_settings.SetTreeBkColor(QColorToColorRef(m_pSample->BackgroundColor()));
    m_settings.SetTreeTextColor(QColorToColorRef(m_pSample->TextColor()));
}

CPreferencesTemplatesPage::CPreferencesTemplatesPage(CSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
{
    QGroupBox *group = AddGroup(this, QStringLiteral("&Detail view template"));
    m_pPath = new QLineEdit(group);
    m_pPath->setObjectName(QStringLiteral("templatePath"));
    m_pPath->setAccessibleName(QStringLiteral("Detail view template"));
    auto *browse = new QPushButton(QStringLiteral("..."), group);
    browse->setAccessibleName(QStringLiteral("Choose the detail view template"));
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(m_pPath, 1);
    layout->addWidget(browse);

    m_pPath->setText(m_settings.ItemDetailView());
    connect(browse, &QPushButton::clicked, this, &CPreferencesTemplatesPage::OnBrowse);
}

void CPreferencesTemplatesPage::OnBrowse()
{
    // The filter pairs a description with its pattern, separated by a bar, and ends with two bars.
    CFileOpenDialog dialog(true, QString(), QStringLiteral("*.xsl"), CFileOpenDialog::FileMustExist,
                           QStringLiteral("Extensible Stylesheet Language Files (*.xsl)|*.xsl||"), this);
    // Start where the current template lies.
    dialog.Dialog().setDirectory(QFileInfo(m_pPath->text()).absolutePath());
    // Cancelling leaves the path as it was; a chosen file only replaces the text, and reaches the
    // settings in Store.
    if (dialog.DoModal())
        m_pPath->setText(dialog.GetPathName());
}

void CPreferencesTemplatesPage::Store()
{
    // An emptied edit keeps the template in use.
    if (!m_pPath->text().isEmpty())
        m_settings.SetItemDetailView(m_pPath->text());
}
