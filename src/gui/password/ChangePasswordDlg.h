#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Sets, changes or removes a catalog's password: the current one first when the catalog has its
// own, then the new one twice, with a line that says whether it is empty (the default key) or
// short. Also asks for the password of a new catalog (no current one then).
class CChangePasswordDlg final : public QDialog
{
    Q_OBJECT

public:
    enum Purpose { ChangeCatalog, NewCatalog };
    // isCurrent tells whether a password is the catalog's own; null: there is none to ask first.
    CChangePasswordDlg(const QString &path, Purpose purpose, const std::function<bool(const QString &)> &isCurrent,
                       QWidget *parent = nullptr);

    QString NewPassword() const;
    bool Remember() const;
    // The line under the fields: what the new password is like, or what is wrong.
    QString Hint() const;

    // A wrong current password keeps the dialog open and says so.
    void accept() override;

    static constexpr int kShortBelow = 8;

private:
    void UpdateState();

    Purpose m_purpose;
    std::function<bool(const QString &)> m_isCurrent;
    QLineEdit *m_pCurrent = nullptr;
    QLineEdit *m_pNew = nullptr;
    QLineEdit *m_pRepeat = nullptr;
    QLabel *m_pHint = nullptr;
    QCheckBox *m_pRemember = nullptr;
    QPushButton *m_pOk = nullptr;
};
