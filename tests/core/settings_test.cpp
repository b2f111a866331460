/*
 * Checks that reading an absent setting gives a default without creating the ini file, that stored
 * values reach a later CSettings on the same path, and that MakeSafeFileName cleans a string in
 * place.
 */
#include "settings/ProgramInfo.h"
#include "settings/Settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SettingsTest, AbsentValuesGiveTheirDefaultsAndNothingIsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Collection.ini"));
    CSettings settings(path);
    EXPECT_EQ(settings.LastDatabase(), QStringLiteral("demo.muf"));
    EXPECT_EQ(settings.OrderBy(), QStringLiteral("artist_name ASC, title ASC"));
    EXPECT_EQ(settings.CurrentView(), 2);
    EXPECT_EQ(settings.LastTip(), -1);
    EXPECT_EQ(settings.ColumnWidth(QStringLiteral("Artist")), 100);
    EXPECT_EQ(settings.StoredColumnWidth(QStringLiteral("Artist")), std::nullopt);
    EXPECT_EQ(settings.FreedbProto(), 6);
    EXPECT_EQ(settings.TreeBkColor(0x123456), 0x123456);
    // A default stored while being read would be written out here, and the file would appear.
    settings.Sync();
    EXPECT_FALSE(QFile::exists(path));
}

TEST(SettingsTest, ValuesSurviveANewInstance)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Collection.ini"));
    {
        // The inner block destroys this instance, so the one below can take the values only from
        // the file.
        CSettings settings(path);
        settings.SetColumnShow(QStringLiteral("Media Type"), 1);
        settings.SetShowGridlines(0);
    }
    CSettings settings(path);
    EXPECT_EQ(settings.ColumnShow(QStringLiteral("Media Type"), 0), 1);
    EXPECT_EQ(settings.ShowGridlines(), 0);
}

TEST(MakeSafeFileNameTest, RemovesPathAndShellCharactersAndUnderscoresBlanks)
{
    const struct { const char *in, *out; } cases[] = {
        {"AC/DC: Live? (1992)", "ACDC_Live_(1992)"},
        {"..\\..\\etc/passwd", "....etcpasswd"},
        {"a<b>c|d\"e*f", "abcdef"},
        {"  two  blanks", "__two__blanks"},
    };
    // In the first case the slash, colon and question mark vanish and each blank becomes one
    // underscore, so two blanks give two.
    for (const auto &c : cases) {
        QString text = QString::fromUtf8(c.in);
        EXPECT_TRUE(MakeSafeFileName(text));
        EXPECT_EQ(text, QString::fromUtf8(c.out)) << c.in;
    }
}
