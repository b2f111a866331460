// A stopped transformation stops: after its time limit or Cancel no thread of it goes on, even
// in the middle of one long XPath expression.
#include "TestSupport.h"

#include "output/XslTransformer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

int ThreadCount()
{
    // Linux lists each live thread of the process as a directory here. Without NoDotAndDotDot the
    // count would be two too high; where /proc is absent it is 0.
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Waits (up to a generous cap) until the process is back to this many threads.
bool ThreadsEndBackTo(int count)
{
    QElapsedTimer clock;
    clock.start();
    // Falling below the count is fine too, since an older thread may end meanwhile. The count is
    // read before the clock, so nothing sleeps if the threads are already gone.
    while (ThreadCount() > count) {
        if (clock.elapsed() > 10000)
            return false;
        QThread::msleep(5);
    }
    return true;
}

QByteArray Sheet(const QByteArray &templates)
{
    return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
           "<xsl:output method=\"html\"/>"
        + templates + "</xsl:stylesheet>";
}

class XslStopTest : public ::testing::Test
{
protected:
    QString Write(const QString &name, const QByteArray &bytes)
    {
        return TestSupport::WriteFile(m_dir.filePath(name), bytes);
    }
    // Two thousand posts, so every expression over all nodes is slow.
    QString Document()
    {
        QByteArray doc = "<CDS>";
        // A post adds three nodes (CD, ARTIST, its text), so //node() selects 1 + 3 * 2000 = 6001
        // nodes. Comparing each with each takes about 36 million steps, and the three nested
        // filters of the first runaway about 216 billion.
        for (int i = 0; i < 2000; ++i)
            doc += "<CD><ARTIST>a" + QByteArray::number(i) + "</ARTIST></CD>";
        return Write(QStringLiteral("doc.xml"), doc + "</CDS>");
    }

    QTemporaryDir m_dir;
    CXslTransformer m_xslt;
};

// The work sits in a different place in each sheet: inside one expression, in sorting, in building
// a key, or in calls. "twice" calls itself two times per level from n = 60, so it needs 2^61 - 1
// calls while never nesting deeper than 61.
const struct
{
    const char *name;
    QByteArray sheet;
} kRunaways[] = {
    {"one XPath expression",
     Sheet("<xsl:template match=\"/\"><xsl:variable name=\"a\" select=\"//node()\"/><html><body><xsl:value-of "
           "select=\"count($a[count($a[count($a[. = 'x']) = 0]) &gt; 0])\"/></body></html></xsl:template>")},
    {"a sort key", Sheet("<xsl:template match=\"/\"><xsl:for-each select=\"//node()\"><xsl:sort "
                         "select=\"count(//node()[. = current()])\"/><i/></xsl:for-each></xsl:template>")},
    {"a key", Sheet("<xsl:key name=\"k\" match=\"node()\" use=\"count(//node()[. = current()])\"/>"
                    "<xsl:template match=\"/\"><xsl:value-of select=\"count(key('k', '1'))\"/></xsl:template>")},
    {"templates calling each other",
     Sheet("<xsl:template match=\"/\"><xsl:call-template name=\"twice\"><xsl:with-param name=\"n\" select=\"60\"/>"
           "</xsl:call-template></xsl:template><xsl:template name=\"twice\"><xsl:param name=\"n\"/><xsl:if "
           "test=\"$n &gt; 0\"><xsl:call-template name=\"twice\"><xsl:with-param name=\"n\" select=\"$n - 1\"/>"
           "</xsl:call-template><xsl:call-template name=\"twice\"><xsl:with-param name=\"n\" select=\"$n - 1\"/>"
           "</xsl:call-template></xsl:if></xsl:template>")},
};

} // namespace

TEST_F(XslStopTest, TimeLimitEndsTheTransformationsThread)
{
    const QString document = Document();
    XslLimits limits = XslLimits::DetailPage();
    limits.timeLimitMs = 300;
    for (const auto &c : kRunaways) {
        // Taken anew for each case and before the transformation, so threads that already exist
        // are not counted against it.
        const int before = ThreadCount();
        const XslResult result = m_xslt.TransformFile(document, Write(QStringLiteral("run.xsl"), c.sheet), limits);
        EXPECT_TRUE(result.error.contains(QStringLiteral("was stopped"))) << c.name << result.error.toStdString();
        EXPECT_TRUE(ThreadsEndBackTo(before)) << c.name;
    }
}

TEST_F(XslStopTest, CancelEndsTheTransformationsThread)
{
    const QString document = Document();
    for (const auto &c : kRunaways) {
        const int before = ThreadCount();
        std::atomic_bool cancel{false};
        std::thread canceller([&cancel] {
            QThread::msleep(200);
            cancel = true;
        });
        const XslResult result =
            m_xslt.TransformFile(document, Write(QStringLiteral("run.xsl"), c.sheet), XslLimits::Printing(&cancel));
        // The join must come before the thread count, which would include the canceller, and
        // before cancel goes out of scope, because the lambda holds a reference to it.
        canceller.join();
        EXPECT_TRUE(result.cancelled) << c.name;
        EXPECT_TRUE(ThreadsEndBackTo(before)) << c.name;
    }
}
