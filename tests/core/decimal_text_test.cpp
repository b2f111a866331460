/*
 * Checks how typed amounts are read: ReadDecimalText sorts a text into empty, number, ambiguous or
 * unreadable and normalises the digits, and ResolveDecimalReading settles the ambiguous ones with
 * a group separator. A table of cases feeds one parameterised test, and a separate test covers the
 * resolving step.
 */
#include "storage/DecimalText.h"

#include <gtest/gtest.h>

namespace {

// A text goes in as UTF-8 and the remaining fields are what the reading should hold. Fields that
// do not apply are given as "", which also equals a null QString.
struct ReadingCase
{
    const char *text;
    DecimalReading::Kind kind;
    const char *number;      // plain form; for an ambiguous text the thousands reading
    const char *decimalForm; // ambiguous only
};

// Adds nothing of its own; TEST_P needs a fixture class that carries the parameter.
class DecimalReadingTest : public ::testing::TestWithParam<ReadingCase>
{
};

} // namespace

TEST_P(DecimalReadingTest, WholeTextIsOneNumberOrIsRefused)
{
    const ReadingCase &c = GetParam();
    const DecimalReading reading = ReadDecimalText(QString::fromUtf8(c.text));
    EXPECT_EQ(reading.kind, c.kind) << c.text;
    EXPECT_EQ(reading.number, QString::fromUtf8(c.number)) << c.text;
    EXPECT_EQ(reading.decimalForm, QString::fromUtf8(c.decimalForm)) << c.text;
    if (c.kind == DecimalReading::Number) { // the store reads the plain form back as the same number
        EXPECT_EQ(ParseDecimalText(reading.number), QString::fromUtf8(c.number).toDouble()) << c.text;
    }
}

// With two kinds of separator the last one is the decimal sign, and a repeated one groups
// thousands, so groups must have three digits: "12.3.4" fails. One separator before exactly three
// digits is ambiguous, as in "1,234". It is still a decimal sign in "0,125", where no group starts
// with zero, and in "1234,567", where four digits stand before it.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalReadingTest,
    ::testing::Values(ReadingCase{"", DecimalReading::Empty, "", ""}, ReadingCase{"   ", DecimalReading::Empty, "", ""},
                      ReadingCase{"15", DecimalReading::Number, "15", ""},
                      ReadingCase{" 12.50 ", DecimalReading::Number, "12.50", ""},
                      ReadingCase{"12,50", DecimalReading::Number, "12.50", ""},
                      ReadingCase{"-3,5", DecimalReading::Number, "-3.5", ""},
                      ReadingCase{"0,125", DecimalReading::Number, "0.125", ""},
                      ReadingCase{"1234,567", DecimalReading::Number, "1234.567", ""},
                      ReadingCase{"1,234.50", DecimalReading::Number, "1234.50", ""},
                      ReadingCase{"1.234,50", DecimalReading::Number, "1234.50", ""},
                      ReadingCase{"1.234.567", DecimalReading::Number, "1234567", ""},
                      ReadingCase{"1 234,50", DecimalReading::Number, "1234.50", ""},
                      ReadingCase{"1'234.50", DecimalReading::Number, "1234.50", ""},
                      ReadingCase{".5", DecimalReading::Number, "0.5", ""},
                      ReadingCase{"1,234", DecimalReading::Ambiguous, "1234", "1.234"},
                      ReadingCase{"12.500", DecimalReading::Ambiguous, "12500", "12.500"},
                      ReadingCase{"€15", DecimalReading::Unreadable, "", ""},
                      ReadingCase{"15 €", DecimalReading::Unreadable, "", ""},
                      ReadingCase{"abc", DecimalReading::Unreadable, "", ""},
                      ReadingCase{"12.3.4", DecimalReading::Unreadable, "", ""},
                      ReadingCase{"1,2,3.4", DecimalReading::Unreadable, "", ""},
                      ReadingCase{"1.234,5,6", DecimalReading::Unreadable, "", ""},
                      ReadingCase{"12 34", DecimalReading::Unreadable, "", ""},
                      ReadingCase{"5.", DecimalReading::Unreadable, "", ""},
                      ReadingCase{"-", DecimalReading::Unreadable, "", ""}));

TEST(DecimalReading, AnAmbiguousTextIsDecidedByTheLocalesGroupSeparator)
{
    const DecimalReading reading = ReadDecimalText(QStringLiteral("1,234"));
    // A comma that groups thousands selects the number form, 1234. With a dot as the group
    // separator the comma must be the decimal sign, so decimalForm is taken.
    EXPECT_EQ(ResolveDecimalReading(reading, QLatin1Char(',')), QStringLiteral("1234"));
    EXPECT_EQ(ResolveDecimalReading(reading, QLatin1Char('.')), QStringLiteral("1.234"));
    // A reading that is already clear ignores the separator: "12,50" stays 12.50 even where the
    // comma groups thousands.
    EXPECT_EQ(ResolveDecimalReading(ReadDecimalText(QStringLiteral("12,50")), QLatin1Char(',')), QStringLiteral("12.50"));
}
