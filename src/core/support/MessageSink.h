#pragma once

#include <QString>
#include <utility>
#include <vector>

// The core never shows a window. Whatever it must tell or ask the user goes through this sink:
// the GUI turns it into message boxes, the command-line tool into stderr, the tests into a log.
enum class MessageKind { Information, Warning, Error, Question };

class IMessageSink
{
public:
    virtual ~IMessageSink() = default;
    virtual void ShowMessage(MessageKind kind, const QString &text) = 0;
    // A yes/no question; true means Yes.
    virtual bool AskYesNo(const QString &text) = 0;
    // The catalog is locked by another program and the caller now waits for it (at most a few
    // seconds, on this thread): show that the program is busy until control returns.
    virtual void ShowBusyWait() {}
};

// The sink in use; a sink that writes to stderr and answers No until one is installed.
IMessageSink &MessageSink();
// Installs a sink (not owned) and returns the previous one; nullptr restores the default.
IMessageSink *SetMessageSink(IMessageSink *sink);

// A sink for the calling thread alone, in place of the one installed; nullptr ends it. Sinks
// are the user-interface thread's: a worker keeps its messages for that thread to show.
IMessageSink *SetThreadMessageSink(IMessageSink *sink);

// Messages kept to be shown later, on another thread; its questions are answered No.
class CKeptMessages final : public IMessageSink
{
public:
    void ShowMessage(MessageKind kind, const QString &text) override { m_messages.emplace_back(kind, text); }
    bool AskYesNo(const QString &) override { return false; }
    void ShowTo(IMessageSink &sink) const
    {
        for (const auto &[kind, text] : m_messages)
            sink.ShowMessage(kind, text);
    }

private:
    std::vector<std::pair<MessageKind, QString>> m_messages;
};

// Installs a sink for the lifetime of a scope (tests, the command-line tool).
class CScopedMessageSink
{
public:
    explicit CScopedMessageSink(IMessageSink *sink) : m_pPrevious(SetMessageSink(sink)) {}
    ~CScopedMessageSink() { SetMessageSink(m_pPrevious); }
    CScopedMessageSink(const CScopedMessageSink &) = delete;
    CScopedMessageSink &operator=(const CScopedMessageSink &) = delete;

private:
    IMessageSink *m_pPrevious;
};
