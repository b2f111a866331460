#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

// The text rules shared by the CDDB reply parsers: line splitting, status codes and the C-style
// number conversions the record format was designed around.
namespace Cddb {

// Splits a reply into lines. Each line runs to the first CR LF of the remaining text; only when
// the remaining text holds no CR LF does a lone LF end it. A trailing line end yields a final
// empty line, as the reply format's own splitting does.
QStringList SplitLines(const QString &text);

// The number formed by the first three characters, or -1 when the text is shorter.
int ReplyStatus(QStringView line);

// atoi: leading white space, an optional sign, digits up to the first non-digit; no digits give
// 0. Values beyond the 32-bit range saturate.
int ToInt(QStringView text);

// strtoul base 16: leading white space, an optional sign and "0x", hexadecimal digits; values
// beyond 32 bits saturate to 0xffffffff.
quint32 ToHex(QStringView text);

// Reply bytes as text. Level 5 servers send Latin-1; from level 6 on the text is UTF-8, and bytes
// that are not valid UTF-8 (records submitted in Latin-1) are read as Latin-1 so that accented
// names arrive intact either way.
QString DecodeReply(const QByteArray &bytes, int protoLevel);

} // namespace Cddb
