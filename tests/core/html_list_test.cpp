#include "output/HtmlList.h"

#include <QBuffer>
#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

class HtmlListTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    static QString Today() { return QLocale::c().toString(QDate::currentDate(), QLocale::ShortFormat); }
};

} // namespace

TEST_F(HtmlListTest, HeadAndTailAreTheFixedPage)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteHtmlHead(buffer, QStringLiteral("250px"), 1));
    ASSERT_TRUE(WriteHtmlTail(buffer));
    EXPECT_EQ(QString::fromLatin1(buffer.data()),
              QStringLiteral("<HTML>\n<HEAD>\n<TITLE>Ru Zoved list %1</TITLE>\n"
                             "<style>\n<!--\n BODY,TABLE,TR,TD,p { font-family: Verdana, sans-serif; font-size: 11px; "
                             "COLOR: #000000 }\n-->\n</style></HEAD>\n<BODY>\n"
                             "<TABLE width=\"250px\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" "
                             "style=\"border-collapse: collapse\" bordercolor=\"#e0e0e0\">\n"
                             "</TABLE></BODY>\n</HTML>")
                  .arg(Today()));
}

TEST_F(HtmlListTest, EmptyWidthWritesNothing)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(WriteHtmlHead(buffer, QString(), 0));
    EXPECT_TRUE(buffer.data().isEmpty());
}

TEST_F(HtmlListTest, NoDatabaseWritesNoFile)
{
    EXPECT_FALSE(WriteHtmlList(nullptr, {}, 0, QStringLiteral("/nonexistent/x.html"), QString(), false, ItemFilter()));
}
