/*
 * Chooses where the core's messages go: the calling thread's own sink if it has one, else the
 * installed sink, else a built-in one that writes to stderr. Both setters store a plain pointer
 * and hand back the previous one, so a caller can restore it; the sink must outlive its
 * installation.
 */
#include "MessageSink.h"

#include <cstdio>
#include <utility>

namespace {

class CStderrSink final : public IMessageSink
{
public:
    void ShowMessage(MessageKind, const QString &text) override
    {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
    bool AskYesNo(const QString &text) override
    {
        std::fprintf(stderr, "%s [answered No]\n", text.toLocal8Bit().constData());
        return false;
    }
};

CStderrSink g_stderrSink;
IMessageSink *g_pSink = &g_stderrSink;
thread_local IMessageSink *t_pThreadSink = nullptr;

} // namespace

IMessageSink &MessageSink()
{
    return t_pThreadSink ? *t_pThreadSink : *g_pSink;
}

IMessageSink *SetThreadMessageSink(IMessageSink *sink)
{
    return std::exchange(t_pThreadSink, sink);
}

IMessageSink *SetMessageSink(IMessageSink *sink)
{
    // The built-in sink is returned as nullptr, which restores it when passed back in.
    IMessageSink *previous = g_pSink == &g_stderrSink ? nullptr : g_pSink;
    g_pSink = sink ? sink : &g_stderrSink;
    return previous;
}
