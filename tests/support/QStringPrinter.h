#pragma once

#include <QString>
#include <ostream>

// Readable QString values in GoogleTest's failure messages. One definition for every test: two
// would clash in a test that includes both of their headers.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
