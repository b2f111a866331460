#pragma once

#include "support/MessageSink.h"

// Turns the core's messages into modal message boxes over the active window.
class CMessageBoxSink final : public IMessageSink
{
public:
    void ShowMessage(MessageKind kind, const QString &text) override;
    bool AskYesNo(const QString &text) override;
    // The wait cursor until the event loop runs again, that is until the waiting call returns.
    void ShowBusyWait() override;
};
