#pragma once

#include <QByteArray>
#include <QString>

// Text in the form an ISO-8859-1 XML document carries it: characters outside Latin-1 as
// character references, markup characters escaped, control characters (C0 but tab, line feed and
// carriage return; DEL; C1) dropped.

// A stylesheet reference as the xml-stylesheet instruction's href carries it: what a web address
// cannot hold as it is (spaces, quotes, "<", ">", control characters, anything outside ASCII)
// percent-encoded as UTF-8, so no href can end the instruction or its value early; a reference
// already encoded stays as it is.
QByteArray InstructionHref(const QString &href);
// Element content, appended to buffer.
void AppendEscaped(QByteArray &buffer, const QString &text);
// The same for UTF-8 bytes (as the database engine holds them), decoded only when they need it.
void AppendEscapedUtf8(QByteArray &buffer, const char *text, int length);

// The most bytes escaping can make of one UTF-16 unit or one byte of UTF-8 ("&#65533;").
constexpr int kMostEscapedBytes = 8;
// The same written at out, which has room for kMostEscapedBytes times text.size() (length) bytes;
// the end of what was written. For a writer that makes room for a whole element at once.
char *PutEscaped(char *out, const QString &text);
char *PutEscapedUtf8(char *out, const char *text, int length);
