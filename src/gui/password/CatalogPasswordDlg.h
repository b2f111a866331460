#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// Asks for the password of an encrypted catalog that the known keys do not open: masked, with
// the file's name, how many tries are left, and "Remember in the keyring".
class CCatalogPasswordDlg final : public QDialog
{
    Q_OBJECT

public:
    CCatalogPasswordDlg(const QString &path, int triesLeft, bool wrongBefore, QWidget *parent = nullptr);

    QString Password() const;
    bool Remember() const;

private:
    QLineEdit *m_pPassword = nullptr;
    QCheckBox *m_pRemember = nullptr;
    QPushButton *m_pOk = nullptr;
};
