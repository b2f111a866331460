/*
 * Checks how ParseRecord turns the text of a CDDB read reply into a CFreedbRecord, and how the
 * Cddb helpers decode reply bytes and read numbers. Most cases start from one good record, swap
 * some of its lines with With, join them with Body and compare the parsed fields. The later record
 * tests take bytes from fixture files through Fixture and decode them first. The tests share no
 * state, since each one parses into records of its own.
 */
#include "cdlookup/CddbText.h"
#include "cdlookup/FreedbRecord.h"

#include "TestSupport.h"

#include <QFile>
#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A small complete record; each case edits its lines.
QStringList BaseLines()
{
    // The record has two frame offsets, two TTITLE lines and two EXTT lines. Cases that drop or
    // add track lines have to keep the title and extended entries in step, because ten titles with
    // nine extended entries make a record fail.
    return {
        QStringLiteral("210 rock 0d027403 CD database entry follows (until terminating `.')"),
        QStringLiteral("# xmcd"),
        QStringLiteral("# Track frame offsets:"),
        QStringLiteral("#\t150"),
        QStringLiteral("#\t16537"),
        QStringLiteral("# Disc length: 630 seconds"),
        QStringLiteral("# Revision: 7"),
        QStringLiteral("# Submitted via: Tagger 1.0"),
        QStringLiteral("DISCID=0d027403"),
        QStringLiteral("DTITLE=Band / Album"),
        QStringLiteral("TTITLE0=One"),
        QStringLiteral("TTITLE1=Two"),
        QStringLiteral("EXTD="),
        QStringLiteral("EXTT0="),
        QStringLiteral("EXTT1="),
        QStringLiteral("PLAYORDER="),
    };
}

// The line end goes between lines and not after the last one, so the parser also has to accept a
// final line that is not terminated.
QString Body(const QStringList &lines, const char *lineEnd = "\r\n")
{
    return lines.join(QLatin1String(lineEnd));
}

// Replaces the line that starts with prefix (or appends when none does); an empty text removes it.
QStringList With(QStringList lines, const QString &prefix, const QStringList &replacement)
{
    // The list was passed by value, so the caller's base record stays as it was and can feed the
    // next case.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Just the first match is replaced, and the function returns at once. Searching on would
        // find the new lines too, since a DTITLE line is often replaced by other DTITLE lines.
        if (lines[i].startsWith(prefix)) {
            lines.removeAt(i);
            // Inserting at i + k keeps the order of the replacement: with the match at 9, the
            // first new line lands at 9 and the second at 10.
            for (qsizetype k = 0; k < replacement.size(); ++k)
                lines.insert(i + k, replacement[k]);
            return lines;
        }
    }
    // A prefix that matches nothing together with an empty replacement gives the list back
    // unchanged. A mistyped prefix would therefore test the plain base record without any notice.
    return lines + replacement;
}

struct Case
{
    // Goes into the trace, so a failure inside the shared loop names its case.
    const char *name;
    QStringList lines;
    bool ok;
    // Empty for the cases that expect a failed parse. The loop tests it before the call, because
    // calling an empty std::function throws.
    std::function<void(const CFreedbRecord &)> check;
};

TEST(XmcdRecord, ParsesEveryFieldOfTheBaseRecord)
{
    CFreedbRecord r;
    ASSERT_TRUE(ParseRecord(Body(BaseLines()), r));
    EXPECT_EQ(r.offsets, (QVector<quint32>{150, 16537}));
    EXPECT_EQ(r.discLength, 630);
    EXPECT_EQ(r.revision, 7);
    EXPECT_EQ(r.submitClient, QStringLiteral("Tagger"));
    EXPECT_EQ(r.submitVersion, QStringLiteral("1.0"));
    // The submitter line has two words after the colon, client and version, so nothing is left for
    // the comment.
    EXPECT_EQ(r.submitComment, QString());
    EXPECT_EQ(r.discId, 0x0d027403u);
    EXPECT_EQ(r.artist, QStringLiteral("Band"));
    EXPECT_EQ(r.title, QStringLiteral("Album"));
    EXPECT_EQ(r.trackTitles, (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
    // A parsed record without a year holds 0, while a cleared one holds -1, so code that reads the
    // year must expect both.
    EXPECT_EQ(r.year, 0);       // no DYEAR
    EXPECT_TRUE(r.genre.isEmpty()); // no DGENRE
    EXPECT_TRUE(r.playOrder.isEmpty());
}

TEST(XmcdRecord, EdgeCases)
{
    const QStringList base = BaseLines();
    // The makers below return closures that outlive the maker's own parameters, so these are
    // captured by copy. The char pointers stay valid because they point to string literals.
    const auto artistTitle = [](const char *artist, const char *title) {
        return [=](const CFreedbRecord &r) {
            EXPECT_EQ(r.artist, QString::fromUtf8(artist));
            EXPECT_EQ(r.title, QString::fromUtf8(title));
        };
    };
    const auto playOrder = [](QVector<qint32> order) {
        return [=](const CFreedbRecord &r) { EXPECT_EQ(r.playOrder, order); };
    };
    // value(0) gives an empty string when there are no titles, so a bad parse shows as a failed
    // comparison and not as an index out of range.
    const auto firstTitle = [](const char *title) {
        return [=](const CFreedbRecord &r) { EXPECT_EQ(r.trackTitles.value(0), QString::fromUtf8(title)); };
    };
    // Builds TTITLE0 to TTITLE9 but only EXTT0 to EXTT8, which leaves the two lists of different
    // length, ten against nine.
    const QStringList tenTitles = [] {
        QStringList l;
        for (int i = 0; i < 10; ++i)
            l << QStringLiteral("TTITLE%1=t").arg(i);
        for (int i = 0; i < 9; ++i)
            l << QStringLiteral("EXTT%1=").arg(i);
        return l;
    }();
    // With removes one line per call, so the four track lines need four nested calls. What remains
    // has a full header but no tracks.
    const QStringList noTracks = With(With(With(With(base, QStringLiteral("TTITLE0"), {}), QStringLiteral("TTITLE1"), {}),
                                           QStringLiteral("EXTT0"), {}), QStringLiteral("EXTT1"), {});

    // Backslashes are doubled once for C++, so a\\nb in the source is a, backslash, n, b in the
    // record and parses to a line feed. In the one-pass case the record text is two backslashes,
    // backslash t, four backslashes, n and a last backslash. It reads as one backslash, a tab, two
    // backslashes, n and the unpaired backslash. Replacing one kind of escape after another would
    // wrongly pair the second half of a doubled backslash with the n. In a play order an empty
    // piece between commas counts as 0, but a trailing comma adds no entry.
    const Case cases[] = {
        {"artist and title split at ' / '", With(base, QStringLiteral("DTITLE"), {QStringLiteral("DTITLE=Various / Hits")}), true, artistTitle("Various", "Hits")},
        {"no ' / ' gives the whole title to both", With(base, QStringLiteral("DTITLE"), {QStringLiteral("DTITLE=Hits")}), true, artistTitle("Hits", "Hits")},
        {"only the first ' / ' splits", With(base, QStringLiteral("DTITLE"), {QStringLiteral("DTITLE=A / B / C")}), true, artistTitle("A", "B / C")},
        {"a slash without spaces does not split", With(base, QStringLiteral("DTITLE"), {QStringLiteral("DTITLE=AC/DC")}), true, artistTitle("AC/DC", "AC/DC")},
        {"DTITLE continues over lines", With(base, QStringLiteral("DTITLE"), {QStringLiteral("DTITLE=Long Art"), QStringLiteral("DTITLE=ist / Title")}), true, artistTitle("Long Artist", "Title")},
        {"TTITLE3 first makes four entries",
         With(noTracks, QStringLiteral("EXTD"), {QStringLiteral("TTITLE3=x"), QStringLiteral("EXTT3="), QStringLiteral("EXTD=")}), true,
         [](const CFreedbRecord &r) { EXPECT_EQ(r.trackTitles, (QStringList{QString(), QString(), QString(), QStringLiteral("x")})); }},
        {"a track title continues over lines", With(base, QStringLiteral("TTITLE0"), {QStringLiteral("TTITLE0=O"), QStringLiteral("TTITLE0=ne")}), true, firstTitle("One")},
        {"ten titles with nine extended entries fail", noTracks + tenTitles, false, nullptr},
        {"a record without a submitter is whole", With(base, QStringLiteral("# Submitted"), {}), true,
         [](const CFreedbRecord &r) {
             // The submitter line is optional as a whole, yet once present it needs at least a
             // client and a version, as the next case shows.
             EXPECT_TRUE(r.submitClient.isEmpty());
             EXPECT_EQ(r.trackTitles.size(), 2);
         }},
        {"a submitter of one word fails", With(base, QStringLiteral("# Submitted"), {QStringLiteral("# Submitted via: Tagger")}), false, nullptr},
        {"submitter words split at runs of spaces", With(base, QStringLiteral("# Submitted"), {QStringLiteral("# Submitted via:  Tagger   2.5  beta extra")}), true,
         [](const CFreedbRecord &r) {
             // Runs of two and three spaces count as one break, so no empty word shifts the
             // version or the comment.
             EXPECT_EQ(r.submitClient, QStringLiteral("Tagger"));
             EXPECT_EQ(r.submitVersion, QStringLiteral("2.5"));
             // The comment is the third word alone; the fourth word, extra, is dropped.
             EXPECT_EQ(r.submitComment, QStringLiteral("beta"));
         }},
        {"an offsets block without a number fails", With(With(base, QStringLiteral("#\t150"), {}), QStringLiteral("#\t16537"), {}), false, nullptr},
        {"no signature fails", With(base, QStringLiteral("# xmcd"), {}), false, nullptr},
        {"no disc length fails", With(base, QStringLiteral("# Disc length"), {}), false, nullptr},
        {"no DTITLE fails", With(base, QStringLiteral("DTITLE"), {}), false, nullptr},
        {"DISCID list takes the first", With(base, QStringLiteral("DISCID"), {QStringLiteral("DISCID=0d027403,0d027404")}), true,
         [](const CFreedbRecord &r) { EXPECT_EQ(r.discId, 0x0d027403u); }},
        {"a short DISCID is ignored and the record fails", With(base, QStringLiteral("DISCID"), {QStringLiteral("DISCID=abc")}), false, nullptr},
        {"'#5' in the offsets block is ignored, '# 150' counts",
         With(base, QStringLiteral("#\t150"), {QStringLiteral("#5"), QStringLiteral("# 150")}), true,
         [](const CFreedbRecord &r) { EXPECT_EQ(r.offsets, (QVector<quint32>{150, 16537})); }},
        {"disc length and revision", With(base, QStringLiteral("# Disc length"), {QStringLiteral("# Disc length: 3422 seconds")}), true,
         [](const CFreedbRecord &r) { EXPECT_EQ(r.discLength, 3422); }},
        {"line feed escape", With(base, QStringLiteral("TTITLE0"), {QStringLiteral("TTITLE0=a\\nb")}), true, firstTitle("a\nb")},
        {"an escaped backslash before n stays a backslash and n", With(base, QStringLiteral("TTITLE0"), {QStringLiteral("TTITLE0=C:\\\\new")}), true, firstTitle("C:\\new")},
        {"escapes read in one pass", With(base, QStringLiteral("TTITLE0"), {QStringLiteral("TTITLE0=\\\\\\t\\\\\\\\n\\")}), true, firstTitle("\\\t\\\\n\\")},
        {"tab and backslash escapes", With(base, QStringLiteral("TTITLE0"), {QStringLiteral("TTITLE0=a\\tb\\\\c\\x")}), true, firstTitle("a\tb\\c\\x")},
        {"play order with an empty piece", With(base, QStringLiteral("PLAYORDER"), {QStringLiteral("PLAYORDER=3,1,,2")}), true, playOrder({3, 1, 0, 2})},
        {"play order with a trailing comma", With(base, QStringLiteral("PLAYORDER"), {QStringLiteral("PLAYORDER=3,1,")}), true, playOrder({3, 1})},
        {"year and genre", base + QStringList{QStringLiteral("DYEAR=1999"), QStringLiteral("DGENRE=Jazz"), QStringLiteral("DYEAR=2001")}, true,
         [](const CFreedbRecord &r) {
             // A repeated DYEAR replaces the earlier value, 1999 by 2001, whereas repeated DTITLE
             // and TTITLE lines are joined.
             EXPECT_EQ(r.year, 2001);
             EXPECT_EQ(r.genre, QStringLiteral("Jazz"));
         }},
        {"keys compare case-sensitively", base + QStringList{QStringLiteral("dyear=1999")}, true,
         [](const CFreedbRecord &r) { EXPECT_EQ(r.year, 0); }},
        {"track indexes beyond a CD are ignored",
         base + QStringList{QStringLiteral("TTITLE-1=x"), QStringLiteral("TTITLE999999999=x"), QStringLiteral("EXTT2147483647=x")}, true,
         [](const CFreedbRecord &r) { EXPECT_EQ(r.trackTitles.size(), 2); }},
        {"status outside 210-219 fails", With(base, QStringLiteral("210"), {QStringLiteral("401 rock 0d027403 No such CD entry")}), false, nullptr},
        {"a status line alone fails", QStringList{QStringLiteral("210 rock 0d027403")}, false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case, so no field can carry over from the one before.
        CFreedbRecord r;
        // ASSERT_EQ leaves the whole test at the first wrong result, since the fields of a record
        // that failed to parse mean nothing. The EXPECT checks inside the closures let the later
        // cases run.
        ASSERT_EQ(ParseRecord(Body(c.lines), r), c.ok);
        if (c.check)
            c.check(r);
    }
}

TEST(XmcdRecord, LineFeedsSplitOnlyWithoutAnyCrLf)
{
    CFreedbRecord r;
    EXPECT_TRUE(ParseRecord(Body(BaseLines(), "\n"), r));
    EXPECT_EQ(r.trackTitles.size(), 2);

    // One CR LF anywhere: the LF-only lines before it run together into one line, which is
    // then not a record.
    QString mixed = Body(BaseLines(), "\n");
    // EXTT1= is the last line but one, so the text now splits into just two: everything from the
    // status to EXTT1= as one line, and PLAYORDER=.
    mixed.replace(QLatin1String("EXTT1=\n"), QLatin1String("EXTT1=\r\n"));
    EXPECT_FALSE(ParseRecord(mixed, r));
}

TEST(XmcdRecord, ClearSetsNumbersToMinusOne)
{
    CFreedbRecord r;
    ASSERT_TRUE(ParseRecord(Body(BaseLines()), r));
    r.Clear();
    EXPECT_EQ(r.discLength, -1);
    EXPECT_EQ(r.revision, -1);
    EXPECT_EQ(r.year, -1);
    // The disc id clears to 0 and not to -1 like the numbers above, so 0 has to be read as no id.
    EXPECT_EQ(r.discId, 0u);
    EXPECT_TRUE(r.trackTitles.isEmpty() && r.offsets.isEmpty() && r.artist.isEmpty());
}

QByteArray Fixture(const QString &name)
{
    // A fixture that cannot be opened gives empty bytes. The missing file then shows up later as a
    // failed parse or comparison, not as a message about the file.
    QFile file(TestSupport::FixturePath(QStringLiteral("cddb/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(XmcdRecord, AccentedNamesSurviveInUtf8AndLatin1Records)
{
    for (const char *name : {"read_example.txt", "read_example_latin1.txt"}) {
        SCOPED_TRACE(name);
        CFreedbRecord r;
        // Level 6 is passed for both files, so the choice between UTF-8 and Latin-1 has to come
        // from the bytes themselves. Both must end in the same text.
        ASSERT_TRUE(ParseRecord(Cddb::DecodeReply(Fixture(QLatin1String(name)), 6), r));
        EXPECT_EQ(r.artist, QStringLiteral("Héloïse Brånd"));
        EXPECT_EQ(r.title, QStringLiteral("Nächte am Fluß"));
        EXPECT_EQ(r.trackTitles.value(2), QStringLiteral("Coda (Live à Montréal)"));
        EXPECT_EQ(r.extendedData, QStringLiteral("Recorded in one take.\nMastered 1998."));
        EXPECT_EQ(r.trackExtendedData.value(1), QStringLiteral("Tab\there"));
        EXPECT_EQ(r.year, 1998);
        EXPECT_EQ(r.genre, QStringLiteral("Chamber Pop"));
        EXPECT_EQ(r.submitComment, QStringLiteral("handwritten"));
    }
    // Level 5 text is Latin-1 whatever it looks like.
    CFreedbRecord r;
    ASSERT_TRUE(ParseRecord(Cddb::DecodeReply(Fixture(QStringLiteral("read_example.txt")), 5), r));
    // The expected text is the UTF-8 bytes read one by one: the bytes C3 A9 of é become the two
    // characters U+00C3 and U+00A9.
    EXPECT_EQ(r.artist, QString::fromLatin1("H\xc3\xa9lo\xc3\xafse Br\xc3\xa5nd"));
}

TEST(XmcdRecord, ContinuedTitlesAndDiscIdListInAHandWrittenRecord)
{
    CFreedbRecord r;
    // The file holds the record without a reply line, so a status in the range 210 to 219 is put
    // in front. It ends in a bare LF because a single CR LF would stop the LF lines of the file
    // from being split.
    ASSERT_TRUE(ParseRecord(QStringLiteral("210 misc a20d5602\n") + QString::fromUtf8(Fixture(QStringLiteral("record_lf_various.xmcd"))), r));
    // The top bit of this id is set, so it does not fit a signed 32-bit number and must be read as
    // unsigned.
    EXPECT_EQ(r.discId, 0xa20d5602u);
    EXPECT_EQ(r.artist, QStringLiteral("Various"));
    EXPECT_EQ(r.title, QStringLiteral("Long Sampler Title Continued Over The Line Length Limit Of The Format Seventy Characters"));
    EXPECT_EQ(r.trackTitles, (QStringList{QStringLiteral("First Song"), QStringLiteral("Second Song")}));
    EXPECT_EQ(r.playOrder, (QVector<qint32>{2, 1}));
    EXPECT_EQ(r.discLength, 3422);
}

TEST(CddbText, NumberConversionsFollowTheCRules)
{
    // Leading blanks and a sign are accepted, reading stops at the first character that is not a
    // digit, and text without digits gives 0. Values out of range stop at the limits of int
    // instead of wrapping round.
    const struct
    {
        const char *text;
        int value;
    } ints[] = {{"  42abc", 42}, {"-7", -7}, {"+5", 5}, {"", 0}, {"x1", 0}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}};
    for (const auto &c : ints)
        EXPECT_EQ(Cddb::ToInt(QString::fromLatin1(c.text)), c.value) << c.text;
    // Reading stops at the comma, which is how the first id of a DISCID list is taken. A 0x prefix
    // is allowed, and 0x without a hex digit after it gives 0. Twelve digits are too many for 32
    // bits and give the largest value.
    const struct
    {
        const char *text;
        quint32 value;
    } hexes[] = {{" 0d027403,0d027404", 0x0d027403u}, {"0x1F", 0x1fu}, {"0xg", 0u}, {"zz", 0u}, {"123456789abc", 0xffffffffu}};
    for (const auto &c : hexes)
        EXPECT_EQ(Cddb::ToHex(QString::fromLatin1(c.text)), c.value) << c.text;
    // A status needs three digits, so two give -1 and not 21.
    EXPECT_EQ(Cddb::ReplyStatus(u"21"), -1);
    EXPECT_EQ(Cddb::ReplyStatus(u"211 found"), 211);
}

} // namespace
