#pragma once

#include "support/MessageSink.h"

#include <QList>
#include <QStringList>

namespace TestSupport {

// Keeps what the code under test would have told or asked the user, in order, and answers its
// questions as the test says: from `answers` in turn, then with `answer`.
class CRecordingSink final : public IMessageSink
{
public:
    void ShowMessage(MessageKind kind, const QString &text) override
    {
        kinds.append(kind);
        messages.append(text);
    }
    bool AskYesNo(const QString &text) override
    {
        kinds.append(MessageKind::Question);
        messages.append(text);
        questions.append(text);
        return answers.isEmpty() ? answer : answers.takeFirst();
    }
    void ShowBusyWait() override { ++busyWaits; }

    QStringList messages;     // what was told and asked
    QList<MessageKind> kinds; // one for each of messages
    QStringList questions;    // what was asked
    QList<bool> answers;
    bool answer = false;
    int busyWaits = 0;
};

} // namespace TestSupport
