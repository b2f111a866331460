#pragma once

#include <QDialog>

class CLinkStatic;
class CSettings;

// The about box: the program's icon, name and version, the maker's notice and two links, one
// to write to support and one to the web site.
class CAboutDlg final : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(const CSettings &settings, QWidget *parent = nullptr);

    CLinkStatic *MailLink() const { return m_pMailLink; }
    CLinkStatic *WebLink() const { return m_pWebLink; }

private:
    CLinkStatic *m_pMailLink = nullptr;
    CLinkStatic *m_pWebLink = nullptr;
};
