#pragma once

#include "XslTransformer.h"

#include <QByteArray>
#include <QString>

#include <memory>

// One transformation held to its limits: the document is read and transformed on a thread of
// its own (with a stack deep enough for the nesting allowed), while the calling thread watches
// the clock and the cancel flag. When either says stop, the call returns at once; the worker
// stops at its next instruction and clears up on its own.
struct XslRunOutcome
{
    enum Stop { Done, Unreadable, Failed, TimeLimit, MemoryLimit, Cancelled, Unwritable };
    Stop stop = Failed;
    QByteArray html; // UTF-8
    QString messages;
};

XslRunOutcome RunTransformation(const std::shared_ptr<_xsltStylesheet> &style, const QString &xmlPath,
                                const XslLimits &limits);
