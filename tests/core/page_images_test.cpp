#include "TestSupport.h"
#include "output/PageImages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

TEST(PageImagesTest, KeepsImagesWhoseFilesExistAndDropsTheOthers)
{
    QTemporaryDir dir;
    const QString images = dir.filePath(QStringLiteral("images"));
    ASSERT_TRUE(QDir().mkpath(images));
    const QString cover = QDir(images).filePath(QStringLiteral("a&b.png"));
    TestSupport::WriteFile(cover, "png");

    const struct { QString tag; bool kept; } cases[] = {
        {QStringLiteral("<img src=\"%1\" width=\"140\">").arg(QString(cover).replace(QLatin1String("&"), QLatin1String("&amp;"))), true},
        {QStringLiteral("<IMG SRC='%1'>").arg(QUrl::fromLocalFile(cover).toString()), true},
        {QStringLiteral("<img alt=\"x\" src=a&amp;b.png>"), true}, // found in the folder
        {QStringLiteral("<img src=\"data:image/png;base64,AAAA\">"), true},
        {QStringLiteral("<img src=\"%1\">").arg(dir.filePath(QStringLiteral("gone.png"))), false},
        {QStringLiteral("<img src=\"gone.png\" alt=\"Front cover\"/>"), false},
        {QStringLiteral("<img src=\"http://example.org/c.png\">"), false},
        {QStringLiteral("<img src=\"\">"), false},
        {QStringLiteral("<img alt=\"no source\">"), false},
    };
    for (const auto &c : cases) {
        const QString page = QStringLiteral("<p>before</p>") + c.tag + QStringLiteral("<p>after</p>");
        const QString shown = WithoutMissingImages(page, {images});
        EXPECT_EQ(shown, c.kept ? page : QStringLiteral("<p>before</p><p>after</p>")) << c.tag.toStdString();
    }
}
