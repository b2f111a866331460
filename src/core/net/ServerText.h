#pragma once

#include <QString>

// A server's own words as the program shows them in a message, on the status line or on stderr:
// control characters (escape sequences, carriage returns, DEL, the C1 range) become U+FFFD, so a
// garbled or hostile reply cannot move the cursor or recolour a terminal, and the text is cut at
// 200 characters ("..." marks the cut).
QString ServerText(const QString &text);
