// Paths that name no regular file (a named pipe, a socket, a device, a symbolic link loop) are
// refused as catalogs at once: opening one would block, or read without end.
#include "TempCatalog.h"

#include "storage/DatabaseEx.h"

#include <QFile>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using TestSupport::CTempCatalog;

namespace {

// A socket file at path, closed again (the file stays).
bool MakeSocketFile(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof address.sun_path)
        return false;
    qstrcpy(address.sun_path, name.constData());
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Should the open block on a named pipe after all, a writer comes along after a while and lets
// it go, so the test fails instead of hanging.
class CPipeRescue
{
public:
    explicit CPipeRescue(const QString &pipe)
        : m_thread([this, name = QFile::encodeName(pipe)] {
            for (int waited = 0; waited < 20000 && !m_done; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (m_done)
                return;
            m_rescued = true;
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        })
    {
    }
    ~CPipeRescue()
    {
        m_done = true;
        m_thread.join();
    }
    bool Rescued() const { return m_rescued; }

private:
    std::atomic_bool m_done{false};
    std::atomic_bool m_rescued{false};
    std::thread m_thread;
};

} // namespace

TEST(SpecialFile, EachKindIsRefusedAsACatalogWithoutOpeningIt)
{
    CTempCatalog scratch;
    scratch.Close();
    const QString pipe = scratch.filePath(QStringLiteral("pipe.muf"));
    const QString socket = scratch.filePath(QStringLiteral("socket.muf"));
    const QString loop = scratch.filePath(QStringLiteral("loop.muf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(MakeSocketFile(socket));
    ASSERT_TRUE(QFile::link(loop + QStringLiteral(".other"), loop));
    ASSERT_TRUE(QFile::link(loop, loop + QStringLiteral(".other")));

    const struct
    {
        QString file;
        const char *kind;
    } cases[] = {
        {pipe, "a named pipe"},
        {socket, "a socket"},
        {QStringLiteral("/dev/null"), "a character device"},
        {loop, "a symbolic link loop"},
    };
    CPipeRescue rescue(pipe);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        scratch.sink().messages.clear();
        std::unique_ptr<CDatabase> db;
        EXPECT_FALSE(CDatabaseEx::OpenDatabase(db, c.file, scratch.password()));
        ASSERT_EQ(scratch.sink().messages.size(), 1);
        const QString message = scratch.sink().messages.first();
        EXPECT_TRUE(message.startsWith(QStringLiteral("%1 is not a Calyx Music catalog (%2).")
                                           .arg(c.file, QString::fromLatin1(c.kind))))
            << qPrintable(message);
    }
    EXPECT_FALSE(rescue.Rescued()) << "opening the named pipe blocked";
}
