/*
 * Builds the whole about box in its constructor: texts from the program information, link targets
 * from the settings, then the layout and keyboard order. The widgets are children of the dialog,
 * which deletes them, so the two link pointers it keeps are valid only as long as it lives.
 */
#include "AboutDlg.h"

#include "CommandIcons.h"
#include "LinkStatic.h"
#include "settings/ProgramInfo.h"
#include "settings/Settings.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(const CSettings &settings, QWidget *parent)
    : QDialog(parent)
{
    const CProgramInfo info;
    // One string serves both the window title and the label, so the two cannot differ.
    const QString productLine = info.m_strProductName + QLatin1Char(' ') + info.m_strVersion;
    setWindowTitle(QStringLiteral("About ") + productLine);

    auto *icon = new QLabel(this);
    icon->setPixmap(GetCommandIcon(CommandIcon::Application).pixmap(QSize(48, 48)));
    icon->setAlignment(Qt::AlignCenter);

    auto *product = new QLabel(productLine, this);
    // The object name lets the label be found with findChild, as the class keeps no pointer to it.
    product->setObjectName(QStringLiteral("productLine"));
    product->setAlignment(Qt::AlignCenter);
    auto *notice = new QLabel(QStringLiteral("Copyright \u00A9 Norvane Data. All rights reserved."), this);
    notice->setAlignment(Qt::AlignCenter);

    m_pMailLink = new CLinkStatic(QStringLiteral("Problems? Click here to send us a mail."), this);
    m_pMailLink->setAlignment(Qt::AlignCenter);
    // The target is read once here; a later change of the settings does not reach an open dialog.
    m_pMailLink->SetTarget(settings.SupportAddress());
    m_pMailLink->SetUnderline(true);
    m_pWebLink = new CLinkStatic(QStringLiteral("Click here to visit our website."), this);
    m_pWebLink->setAlignment(Qt::AlignCenter);
    m_pWebLink->SetTarget(settings.WebAddress());
    m_pWebLink->SetUnderline(true);

    auto *separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    auto *buttons = new QDialogButtonBox(this);
    // A button with custom text needs an explicit role. AcceptRole makes the box emit accepted,
    // which is connected to accept() below; another role might not close the dialog.
    QPushButton *close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::AcceptRole);
    close->setDefault(true);
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(icon);
    layout->addSpacing(6);
    layout->addWidget(product);
    layout->addWidget(notice);
    layout->addSpacing(8);
    layout->addWidget(m_pMailLink);
    layout->addWidget(m_pWebLink);
    layout->addSpacing(12);
    layout->addWidget(separator);
    layout->addWidget(buttons);
    // Holds the dialog at the layout's preferred size, so the user cannot resize it and it follows
    // its contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The two calls chain the order mail link, web link, Close; each places its second widget
    // directly after its first.
    setTabOrder(m_pMailLink, m_pWebLink);
    setTabOrder(m_pWebLink, close);
    // Focus starts on Close although it is last in the order, so the keyboard closes the box at
    // once instead of following a link.
    close->setFocus();
}
