#pragma once

#include "support/WorkerThreads.h"

#include <QString>
#include <QtGlobal>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

// The bytes of a large output file, written in whole aligned blocks past the system's file cache
// (O_DIRECT) where the file system takes such writes. Caching a file of a gigabyte or more costs
// the system about as much processor time as making it, and pushes the user's other files out of
// memory. Where direct writes are refused the bytes go through the cache as usual, pushed on to
// the disk every few megabytes.
//
// Whole blocks are written by a thread of the writer's own, so that the caller goes on while the
// disk takes them; a file smaller than one block is written by Finish() alone, through the cache.
// The writer owns neither the descriptor nor the file; it writes at the descriptor's offset,
// which must be where the file ends and stay so until Finish().
class CBulkFileWriter final
{
public:
    explicit CBulkFileWriter(int fd);
    // Waits for the write under way; what Finish() did not write is left out.
    ~CBulkFileWriter();
    CBulkFileWriter(const CBulkFileWriter &) = delete;
    CBulkFileWriter &operator=(const CBulkFileWriter &) = delete;

    // False once any write failed.
    bool Write(const char *data, qint64 size);
    // Waits for every block and writes the bytes held back; false when any write failed. The
    // descriptor is left as it was opened (without O_DIRECT).
    bool Finish();
    // Why the first failed write failed; after Finish().
    QString ErrorText() const { return m_error; }

    static constexpr qint64 kBlockSize = 2 * 1024 * 1024;

private:
    // Hands the current block to the writing thread and takes a free one.
    bool Submit();
    // Blocks of the writer's own and the thread that writes them; false without a thread.
    bool StartThread();
    void WriteBlocks();
    // A whole block: 0, or the error of the write that failed.
    int WriteBlock(const char *block);
    // 0, or the error of the write that failed.
    int WriteAll(const char *data, qint64 size);
    bool Fail(int error);
    void UseCache();
    void StartWriteBack();
    void StopThread();

    const int m_fd;
    char *m_pCurrent; // the block being filled; null when none could be had
    qint64 m_nHeld = 0;         // its bytes so far

    // Shared with the writing thread, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<char *> m_full; // whole blocks in the file's order
    std::vector<char *> m_free;
    bool m_bStopping = false;
    bool m_bFailed = false;
    bool m_bWriting = false; // the writing thread was started
    CWorkerThreads m_thread;

    // The writing thread's until it ends (the caller's without one).
    enum class Mode { Undecided, Direct, Cached } m_mode = Mode::Undecided;
    qint64 m_nWritten = 0;
    qint64 m_nWriteBackFrom = 0; // cached bytes before this are on their way to the disk
    QString m_error;
};
