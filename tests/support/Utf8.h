#pragma once

#include <QString>

namespace TestSupport {

// A UTF-8 literal as a QString: the tests write their texts as the user sees them ("Björk").
inline QString S(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace TestSupport
