#include "storage/Collation.h"

#include <sqlite3.h>

namespace {

inline unsigned char FoldAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

int CollateNoCase(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    return Collation::CompareUtf8(static_cast<const char *>(a), lengthA, static_cast<const char *>(b), lengthB);
}

void ContainsFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    const char *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int lengthText = sqlite3_value_bytes(argv[0]);
    const char *part = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const int lengthPart = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(context, Collation::ContainsUtf8(text, lengthText, part, lengthPart) ? 1 : 0);
}

bool IsAscii(const char *text, int length)
{
    for (int i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

namespace Collation {

int CompareUtf8(const char *a, int lengthA, const char *b, int lengthB)
{
    const int common = lengthA < lengthB ? lengthA : lengthB;
    for (int i = 0; i < common; ++i) {
        const unsigned char ca = static_cast<unsigned char>(a[i]);
        const unsigned char cb = static_cast<unsigned char>(b[i]);
        if (ca >= 0x80 || cb >= 0x80) {
            // Letters beyond ASCII: fold the rest with Qt's full case folding.
            const QString restA = QString::fromUtf8(a + i, lengthA - i);
            const QString restB = QString::fromUtf8(b + i, lengthB - i);
            return QString::compare(restA, restB, Qt::CaseInsensitive);
        }
        const unsigned char fa = FoldAscii(ca);
        const unsigned char fb = FoldAscii(cb);
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    return lengthA == lengthB ? 0 : (lengthA < lengthB ? -1 : 1);
}

bool ContainsUtf8(const char *text, int lengthText, const char *part, int lengthPart)
{
    if (lengthPart == 0)
        return true;
    if (IsAscii(text, lengthText) && IsAscii(part, lengthPart)) {
        for (int start = 0; start + lengthPart <= lengthText; ++start) {
            int i = 0;
            while (i < lengthPart
                   && FoldAscii(static_cast<unsigned char>(text[start + i]))
                       == FoldAscii(static_cast<unsigned char>(part[i])))
                ++i;
            if (i == lengthPart)
                return true;
        }
        return false;
    }
    return QString::fromUtf8(text, lengthText).contains(QString::fromUtf8(part, lengthPart), Qt::CaseInsensitive);
}

bool Register(sqlite3 *handle)
{
    return sqlite3_create_collation(handle, "CALYX_NOCASE", SQLITE_UTF8, nullptr, &CollateNoCase) == SQLITE_OK
        && sqlite3_create_function(handle, "calyx_contains", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   &ContainsFunction, nullptr, nullptr)
        == SQLITE_OK;
}

} // namespace Collation
