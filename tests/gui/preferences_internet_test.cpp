// Preferences, Internet: the CDDB server and the proxy, typed in by keyboard, without a CD drive.
#include "assist/PreferencesDlg.h"
#include "gui_Keyboard.h"
#include "gui_modal.h"
#include "net/ProxySetting.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct InternetFixture
{
    InternetFixture() { dlg.show(); }
    ~InternetFixture() { Http::SetApplicationProxy(CProxySetting()); }

    template <class T>
    T *Child(const char *name)
    {
        return dlg.findChild<T *>(QLatin1String(name));
    }
    // The Internet page by its mnemonic, from wherever the focus is in the dialog.
    void OpenPage()
    {
        TestSupport::PressKeyIn(&dlg, Qt::Key_I, Qt::AltModifier);
        EXPECT_EQ(dlg.findChild<QTabWidget *>()->currentIndex(), 3);
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Collection.ini"));
    CSettings settings{path};
    CPreferencesDlg dlg{settings};
};

} // namespace

TEST(PreferencesInternetPage, OkStoresTheServerAndTheProxyForEveryRequest)
{
    InternetFixture f;
    f.OpenPage();
    EXPECT_TRUE(f.Child<QRadioButton>("noProxy")->isChecked());
    EXPECT_FALSE(f.Child<QLineEdit>("proxyHost")->isEnabled());
    TestSupport::ReplaceText(f.Child<QLineEdit>("server"), QStringLiteral("cddb.example.org"));
    TestSupport::PressKey(Qt::Key_X, Qt::AltModifier); // "Through this pro&xy:"
    // A mnemonic clicks the button a moment later, as a real click is seen to go down and up.
    QTRY_VERIFY(f.Child<QRadioButton>("manualProxy")->isChecked());
    TestSupport::ReplaceText(f.Child<QLineEdit>("proxyHost"), QStringLiteral("proxy.lan"));
    TestSupport::ReplaceText(f.Child<QSpinBox>("proxyPort"), QStringLiteral("3128"));
    TestSupport::PressKey(Qt::Key_Return);

    EXPECT_EQ(f.dlg.result(), QDialog::Accepted);
    CSettings reread(f.path);
    EXPECT_EQ(reread.FreedbServer(), QStringLiteral("cddb.example.org"));
    EXPECT_EQ(reread.Proxy().mode, CProxySetting::Manual);
    EXPECT_EQ(reread.Proxy().host, QStringLiteral("proxy.lan"));
    EXPECT_EQ(reread.Proxy().port, 3128);
    const CProxySetting applied = Http::ApplicationProxy();
    EXPECT_EQ(applied.mode, CProxySetting::Manual);
    EXPECT_EQ(applied.host, QStringLiteral("proxy.lan"));
}

TEST(PreferencesInternetPage, AManualProxyWithoutAHostIsRefusedAndNothingStored)
{
    InternetFixture f;
    f.OpenPage();
    QTest::mouseClick(f.Child<QRadioButton>("manualProxy"), Qt::LeftButton, {}, QPoint(6, 6));
    f.dlg.findChild<QTabWidget *>()->setCurrentIndex(0);
    QString said;
    HandleNextModalOf<QMessageBox>([&said](QMessageBox *box) {
        said = box->text();
        box->accept();
    }, OtherModals::Pass);
    f.dlg.accept();
    EXPECT_EQ(said, QStringLiteral("Please enter the name or address of the proxy."));
    EXPECT_TRUE(f.dlg.isVisible());
    EXPECT_EQ(f.dlg.findChild<QTabWidget *>()->currentIndex(), 3); // the page with the fault is shown
    EXPECT_EQ(f.dlg.focusWidget(), f.Child<QLineEdit>("proxyHost"));
    EXPECT_EQ(CSettings(f.path).Proxy().mode, CProxySetting::None);
}
