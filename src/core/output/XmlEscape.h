#pragma once

#include <QByteArray>
#include <QString>

// Text in the form an ISO-8859-1 XML document carries it: characters outside Latin-1 as
// character references, markup characters escaped, control characters XML cannot hold dropped.

// Unescaped (a processing instruction has no entities).
QByteArray ToLatin1(const QString &text);
// Element content, appended to buffer.
void AppendEscaped(QByteArray &buffer, const QString &text);
// The same for UTF-8 bytes (as the database engine holds them), decoded only when they need it.
void AppendEscapedUtf8(QByteArray &buffer, const char *text, int length);
