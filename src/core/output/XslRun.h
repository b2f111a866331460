#pragma once

#include "XslTransformer.h"

#include <QByteArray>
#include <QString>

// One transformation held to its limits: the document is read and transformed on a thread of
// its own (with a stack deep enough for the nesting allowed), while the calling thread watches
// the clock and the cancel flag and stops it when either says so.
struct XslRunOutcome
{
    enum Stop { Done, Unreadable, Failed, TimeLimit, MemoryLimit, Cancelled, Unwritable };
    Stop stop = Failed;
    QByteArray html; // UTF-8
    QString messages;
};

XslRunOutcome RunTransformation(_xsltStylesheet *style, const QString &xmlPath, const XslLimits &limits);
