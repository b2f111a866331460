#pragma once

#include "support/MessageSink.h"

#include <mutex>
#include <utility>
#include <vector>

// Keeps what a worker thread would tell the user, to be shown on the user-interface thread.
class CDeferredSink final : public IMessageSink
{
public:
    void ShowMessage(MessageKind kind, const QString &text) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_messages.emplace_back(kind, text);
    }
    bool AskYesNo(const QString &) override { return false; }

    void Replay(IMessageSink &sink)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto &[kind, text] : m_messages)
            sink.ShowMessage(kind, text);
        m_messages.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<MessageKind, QString>> m_messages;
};
