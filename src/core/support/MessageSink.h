#pragma once

#include <QString>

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
