#pragma once

#include "QStringPrinter.h"

#include "support/MessageSink.h"

#include <QString>
#include <QStringList>

class QTemporaryDir;

namespace TestSupport {

// Copies the cue sheet tests/fixtures/discs/NAME into dir and makes the image file it names,
// sparse, with as many 2352-byte sectors as its "REM SECTORS n" line says. Returns the cue path.
QString MakeDiscImage(const QTemporaryDir &dir, const QString &name);

} // namespace TestSupport

// Keeps what the code under test would have told the user.
class CRecordingSink final : public IMessageSink
{
public:
    void ShowMessage(MessageKind, const QString &text) override { messages.append(text); }
    bool AskYesNo(const QString &text) override
    {
        messages.append(text);
        return false;
    }
    QStringList messages;
};

