/*
 * Finds the audio files and cover images in a folder tree, then reads the audio files in parallel.
 * ScanMusicFolder first lets CTreeWalk go through the tree on the calling thread, which collects
 * audio paths and notes covers and skipped folders straight in the scan. ReadAll then shares the
 * paths among a few threads, with one ReadOutcome per path, so the results keep the walk's order
 * whichever thread finishes first. Both stages return false when progress cancels; the walk also
 * does so when the root cannot be opened, and only then does it fill in error.
 */
#include "musicfolder/FolderScan.h"

#include "support/WorkerThreads.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int kMaxReaders = 4;
constexpr int kFoldersPerReport = 64;
constexpr auto kReportInterval = std::chrono::milliseconds(50);

// 0 for cover.*, 1 for folder.*, 2 for front.*, in an image format the program shows; -1 otherwise.
int CoverRank(const QString &fileName)
{
    // The position in names is the rank, so their order is the order of preference. "Folder.JPG"
    // gives 1; "back.png" gives -1 because indexOf finds no such name.
    static const QStringList names = {QStringLiteral("cover"), QStringLiteral("folder"), QStringLiteral("front")};
    static const QStringList formats = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                        QStringLiteral("gif"), QStringLiteral("bmp"), QStringLiteral("webp")};
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || !formats.contains(fileName.mid(dot + 1).toLower()))
        return -1;
    return int(names.indexOf(fileName.left(dot).toLower()));
}

QString Join(const QString &folder, const QString &name)
{
    // The root keeps its trailing slash only when it is "/" itself; without this test its children
    // would become "//name".
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString RelativeTo(const QString &root, const QString &path)
{
    // The path must lie under the root. With root "/m", "/m/a.flac" is cut after 2 + 1 characters,
    // leaving "a.flac"; with root "/" only one character goes.
    return path.mid(root.endsWith(QLatin1Char('/')) ? root.size() : root.size() + 1);
}

QString ErrnoText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// The folder tree's audio files, folder covers and the folders it had to leave out.
class CTreeWalk
{
public:
    CTreeWalk(FolderScan &scan, const ExportProgress &progress) : m_scan(scan), m_progress(progress) {}

    // False when the root cannot be read (error says why) or progress cancelled (error empty).
    bool Walk(QString &error)
    {
        const QString canonical = QFileInfo(m_scan.root).canonicalFilePath();
        // Entered before the walk starts, so that a link leading back to the root is recognised.
        m_visited.insert(canonical);
        DIR *root = opendir(QFile::encodeName(m_scan.root).constData());
        if (!root) {
            error = QStringLiteral("%1 cannot be read: %2").arg(QDir::toNativeSeparators(m_scan.root), ErrnoText(errno));
            return false;
        }
        return WalkOpen(root, m_scan.root, canonical);
    }

    QStringList audioFiles;

private:
    QString Relative(const QString &path) const { return RelativeTo(m_scan.root, path); }

    bool WalkFolder(const QString &folder, const QString &canonical)
    {
        DIR *dir = opendir(QFile::encodeName(folder).constData());
        if (!dir) {
            // An unreadable subfolder is only listed and the walk goes on; false is kept for a
            // cancel, which unwinds the whole recursion.
            m_scan.skippedFolders.append({Relative(folder), QStringLiteral("cannot be read: %1").arg(ErrnoText(errno))});
            return true;
        }
        return WalkOpen(dir, folder, canonical);
    }

    bool WalkOpen(DIR *dir, const QString &folder, const QString &canonical)
    {
        QStringList files;
        QStringList folders;
        QStringList linkedFolders;
        while (const dirent *entry = readdir(dir)) {
            const QString name = QFile::decodeName(entry->d_name);
            if (name.startsWith(QLatin1Char('.')))
                continue;
            bool isFolder = entry->d_type == DT_DIR;
            const bool isLink = entry->d_type == DT_LNK;
            // Some file systems do not report a type, and a link's type says nothing about its
            // target. stat follows links, so a link to a folder counts as a folder, while a broken
            // link ends up among the files.
            if (isLink || entry->d_type == DT_UNKNOWN) {
                struct stat info;
                const QByteArray path = QFile::encodeName(Join(folder, name));
                isFolder = stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
            }
            (isFolder ? (isLink ? linkedFolders : folders) : files).append(name);
        }
        // Closed before descending, so a deep tree does not hold one open directory per level.
        closedir(dir);
        // readdir returns entries in no particular order; sorting makes the result, and the choice
        // between equal covers, repeatable.
        files.sort();
        folders.sort();
        linkedFolders.sort();
        TakeFiles(folder, files);
        if (++m_nFolders % kFoldersPerReport == 0 && m_progress && !m_progress(0, 0))
            return false;
        // A real subfolder's canonical path is its parent's plus its name, so no lookup is needed.
        // Links wait until these are done: one that points to a sibling is then found in m_visited
        // and skipped.
        for (const QString &name : std::as_const(folders)) {
            const QString childCanonical = Join(canonical, name);
            if (!Enter(Join(folder, name), childCanonical))
                return false;
        }
        for (const QString &name : std::as_const(linkedFolders)) {
            const QString path = Join(folder, name);
            const QString target = QFileInfo(path).canonicalFilePath();
            if (m_visited.contains(target)) {
                // The link is a loop when its target is this folder or one above it. In "/m/a/b" a
                // link to "/m/a" is one; the added slash keeps "/m/a" from matching a folder such
                // as "/m/ab".
                const bool loop = canonical == target || canonical.startsWith(target + QLatin1Char('/'));
                m_scan.skippedFolders.append(
                    {Relative(path), loop ? QStringLiteral("symlink loop") : QStringLiteral("a link to a folder already read")});
                continue;
            }
            if (!Enter(path, target))
                return false;
        }
        return true;
    }

    bool Enter(const QString &path, const QString &canonical)
    {
        m_visited.insert(canonical);
        return WalkFolder(path, canonical);
    }

    void TakeFiles(const QString &folder, const QStringList &names)
    {
        int bestRank = -1;
        for (const QString &name : names) {
            const QString path = Join(folder, name);
            if (IsAudioFileName(name)) {
                audioFiles.append(path);
                continue;
            }
            const int rank = CoverRank(name);
            // Strictly lower, so the first of two equal ranks stays. "Folder.jpg" sorts before
            // "cover.jpg" and is taken first, then replaced because 0 is below 1.
            if (rank >= 0 && (bestRank < 0 || rank < bestRank)) {
                bestRank = rank;
                m_scan.folderImages.insert(folder, path);
            }
        }
    }

    FolderScan &m_scan;
    const ExportProgress &m_progress;
    // Canonical paths of the folders entered, by which a link's target is recognised however it is
    // spelled.
    QSet<QString> m_visited;
    int m_nFolders = 0;
};

struct ReadOutcome
{
    AudioFileInfo info;
    QString reason;
    bool read = false;
};

// Reads the files on a few threads while this thread reports progress; false when cancelled.
bool ReadAll(const QStringList &paths, std::vector<ReadOutcome> &outcomes, const ExportProgress &progress)
{
    const size_t count = size_t(paths.size());
    // Sized before the threads start: each reader writes into its own element, and the vector must
    // not move meanwhile.
    outcomes.resize(count);
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    std::atomic_bool stop{false};
    std::mutex mutex;
    std::condition_variable finished;
    const auto reader = [&](int) {
        // next++ gives each index to one reader. stop is looked at between files, so a cancel
        // still waits for the files being read.
        for (size_t i = next++; i < count && !stop; i = next++) {
            ReadOutcome &outcome = outcomes[i];
            outcome.read = ReadAudioFile(paths.at(qsizetype(i)), outcome.info, outcome.reason);
            if (++done == count) {
                // Taking the mutex keeps the notification from falling between the waiter's check
                // of done and its sleep, where it would be lost until the interval ran out.
                const std::lock_guard<std::mutex> lock(mutex);
                finished.notify_all();
            }
        }
    };
    // With 8 cores, 3 files get 3 threads and 100 files get 4. No files means no threads, and the
    // loop below is skipped.
    const int threads = int(std::min<size_t>(count, size_t(qBound(1, QThread::idealThreadCount(), kMaxReaders))));
    CWorkerThreads pool(threads, reader);
    bool cancelled = false;
    while (done < count) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            finished.wait_for(lock, kReportInterval, [&] { return done == count; });
        }
        // Called with the mutex released, so a slow callback does not hold up the last reader.
        if (progress && !progress(qint64(done), qint64(count))) {
            stop = true;
            cancelled = true;
            break;
        }
    }
    // The readers use this function's locals and the caller's outcomes by reference, so they must
    // have ended before it returns, after a cancel too.
    pool.Join();
    return !cancelled && (!progress || progress(qint64(count), qint64(count)));
}

} // namespace

ScanOutcome ScanMusicFolder(const QString &folder, FolderScan &scan, QString &error, const ExportProgress &progress)
{
    scan = FolderScan();
    error.clear();
    const QFileInfo root(folder);
    if (!root.isDir()) {
        error = QStringLiteral("%1 is not a folder.").arg(QDir::toNativeSeparators(folder));
        return ScanOutcome::Failed;
    }
    scan.root = QDir::cleanPath(root.absoluteFilePath());
    CTreeWalk walk(scan, progress);
    if (!walk.Walk(error))
        return error.isEmpty() ? ScanOutcome::Cancelled : ScanOutcome::Failed;
    std::vector<ReadOutcome> outcomes;
    if (!ReadAll(walk.audioFiles, outcomes, progress))
        return ScanOutcome::Cancelled;
    for (ReadOutcome &outcome : outcomes) {
        // The unread entry takes its path from info, so ReadAudioFile must fill that in for a
        // failed read as well.
        if (outcome.read)
            scan.files.append(std::move(outcome.info));
        else
            scan.unreadFiles.append({RelativeTo(scan.root, outcome.info.path), outcome.reason});
    }
    return ScanOutcome::Done;
}
