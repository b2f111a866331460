/*
 * Compares, sorts and searches UTF-8 text without regard to case, both for SQL and for lists in
 * memory. CompareUtf8 is the one ordering behind the collation, Compare and Sort; it walks ASCII
 * bytes itself and hands the rest to CompareBeyondAscii at the first other byte. That function and
 * SearchFold share a table of letter weights, made at first use. Register has to run on a
 * connection before its SQL can name CALYX_NOCASE or calyx_contains.
 */
#include "storage/Collation.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>
#include <vector>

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
    // A NULL argument gives 0 and not NULL, so a row without the text counts as not containing the
    // part, and NOT calyx_contains(...) is true for it.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    // The text is fetched before its length: sqlite3_value_text may convert the value, and
    // sqlite3_value_bytes then gives the size of the converted text.
    const char *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int lengthText = sqlite3_value_bytes(argv[0]);
    const char *part = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const int lengthPart = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(context, Collation::ContainsUtf8(text, lengthText, part, lengthPart) ? 1 : 0);
}

// Code points below this have their sort weight in a table made once.
constexpr char32_t kTableSize = 0x2000;

// Letters drawn with a stroke or a bar have no canonical decomposition; they sort with the
// letter they are drawn on.
char32_t StrokeBase(char32_t c)
{
    // Lower-case letters are enough here, since ComputeWeight has folded the case already.
    switch (c) {
    case 0x00F8: return U'o'; // ø
    case 0x0111: return U'd'; // đ
    case 0x0127: return U'h'; // ħ
    case 0x0142: return U'l'; // ł
    case 0x0167: return U't'; // ŧ
    case 0x0180: return U'b'; // ƀ
    case 0x01E5: return U'g'; // ǥ
    default: return c;
    }
}

// The letter a code point is written on, case-folded: "Ä" and "ä" weigh as "a". Combining
// marks weigh nothing (0), so a decomposed "A" + diaeresis weighs as "a" too.
char32_t ComputeWeight(char32_t c)
{
    c = QChar::toCaseFolded(c);
    if (QChar::category(c) == QChar::Mark_NonSpacing)
        return 0;
    // Follows the first character of each decomposition down to a plain letter. The stroke step
    // comes last because a decomposition can end on such a letter: U+01FE folds to U+01FF, which
    // decomposes to U+00F8 and a mark, and StrokeBase makes that "o".
    while (QChar::decompositionTag(c) == QChar::Canonical) {
        const QString parts = QChar::decomposition(c);
        if (parts.isEmpty())
            break;
        c = QChar::toCaseFolded(parts.at(0).unicode());
    }
    return StrokeBase(c);
}

char32_t Weight(char32_t c)
{
    static const std::vector<char32_t> table = [] {
        std::vector<char32_t> weights(kTableSize);
        for (char32_t i = 0; i < kTableSize; ++i)
            weights[i] = ComputeWeight(i);
        return weights;
    }();
    // Code points from kTableSize up are only case-folded; their marks are not taken off.
    return c < kTableSize ? table[c] : QChar::toCaseFolded(c);
}

// Reads UTF-8 one code point at a time; a byte that starts no valid sequence stands for itself.
class CUtf8Reader
{
public:
    CUtf8Reader(const char *text, int length)
        : m_p(reinterpret_cast<const unsigned char *>(text)), m_end(m_p + length)
    {
    }

    bool Next(char32_t &c)
    {
        if (m_p == m_end)
            return false;
        const unsigned char lead = *m_p++;
        int more = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // Too few bytes left for the sequence, or a lead byte that UTF-8 does not have: only this
        // byte is consumed, so reading goes on at the next one.
        if (lead >= 0xF8 || m_end - m_p < more) {
            c = lead;
            return true;
        }
        // The mask keeps the payload bits of the lead byte. For "ä" (C3 A4) more is 1, C3 & 1F
        // gives 3, and 3 << 6 | 24 gives E4.
        c = more == 0 ? lead : char32_t(lead & (0x3F >> more));
        for (int i = 0; i < more; ++i) {
            if ((m_p[i] & 0xC0) != 0x80) {
                c = lead;
                return true;
            }
            c = (c << 6) | (m_p[i] & 0x3F);
        }
        m_p += more;
        return true;
    }

    // The next code point that has a weight, as its weight.
    bool NextWeight(char32_t &weight)
    {
        char32_t c;
        while (Next(c)) {
            weight = Weight(c);
            if (weight != 0 || c == 0) // a NUL weighs as itself, as on the ASCII path
                return true;
        }
        return false;
    }

private:
    const unsigned char *m_p;
    const unsigned char *m_end;
};

int Sign(char32_t a, char32_t b)
{
    // For differing values only; equal ones would give 1.
    return a < b ? -1 : 1;
}

// Base letters first, ignoring case and marks; between texts alike in that, the case-folded code
// points decide, so texts compare equal exactly when they are equal ignoring case.
int CompareBeyondAscii(const char *a, int lengthA, const char *b, int lengthB)
{
    // First pass, by weight. "Zoë" sorts before "Zoey": CompareUtf8 hands over "ë" and "ey", both
    // start with weight "e", and then the first text ends.
    CUtf8Reader baseA(a, lengthA), baseB(b, lengthB);
    for (;;) {
        char32_t wa = 0, wb = 0;
        const bool moreA = baseA.NextWeight(wa);
        const bool moreB = baseB.NextWeight(wb);
        if (!moreA || !moreB) {
            if (moreA != moreB)
                return moreA ? 1 : -1;
            break;
        }
        if (wa != wb)
            return Sign(wa, wb);
    }
    // The second pass needs fresh readers, as the first has used up both texts. It puts "Zoe"
    // before "Zoë", whose weights are the same.
    CUtf8Reader foldA(a, lengthA), foldB(b, lengthB);
    for (;;) {
        char32_t ca = 0, cb = 0;
        const bool moreA = foldA.Next(ca);
        const bool moreB = foldB.Next(cb);
        if (!moreA || !moreB)
            return moreA == moreB ? 0 : (moreA ? 1 : -1);
        ca = QChar::toCaseFolded(ca);
        cb = QChar::toCaseFolded(cb);
        if (ca != cb)
            return Sign(ca, cb);
    }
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

// SQLite keeps an index on a CALYX_NOCASE column in this order, so a change to the result for any
// pair of texts would make existing indexes wrong until they are rebuilt.
int CompareUtf8(const char *a, int lengthA, const char *b, int lengthB)
{
    const int common = lengthA < lengthB ? lengthA : lengthB;
    for (int i = 0; i < common; ++i) {
        const unsigned char ca = static_cast<unsigned char>(a[i]);
        const unsigned char cb = static_cast<unsigned char>(b[i]);
        // Only ASCII bytes lie before i, so the cut never falls inside a UTF-8 sequence.
        if (ca >= 0x80 || cb >= 0x80) // the texts are alike up to here
            return CompareBeyondAscii(a + i, lengthA - i, b + i, lengthB - i);
        const unsigned char fa = FoldAscii(ca);
        const unsigned char fb = FoldAscii(cb);
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    // When one text is the beginning of the other, the shorter comes first.
    return lengthA == lengthB ? 0 : (lengthA < lengthB ? -1 : 1);
}

int Compare(const QString &a, const QString &b)
{
    const QByteArray utf8A = a.toUtf8();
    const QByteArray utf8B = b.toUtf8();
    return CompareUtf8(utf8A.constData(), int(utf8A.size()), utf8B.constData(), int(utf8B.size()));
}

void Sort(QStringList &names)
{
    // Each name is converted once and sorted with its index, instead of being converted again in
    // every comparison. The stable sort leaves names that differ only in case in the order they
    // came.
    std::vector<std::pair<QByteArray, int>> keys;
    keys.reserve(size_t(names.size()));
    for (int i = 0; i < names.size(); ++i)
        keys.emplace_back(names.at(i).toUtf8(), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) {
        return CompareUtf8(a.first.constData(), int(a.first.size()), b.first.constData(), int(b.first.size())) < 0;
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const auto &key : keys)
        sorted.append(names.at(key.second));
    names = sorted;
}

// Drops marks as well as case: "Björk" becomes "bjork". ContainsUtf8 does not drop marks itself,
// so a search that ignores them needs both the text and the part folded here.
QByteArray SearchFold(const QString &text)
{
    QByteArray folded;
    folded.reserve(text.size());
    const QList<uint> codePoints = text.toUcs4();
    for (const uint c : codePoints) {
        if (c < 0x80) {
            folded.append(char(FoldAscii(static_cast<unsigned char>(c))));
            continue;
        }
        const char32_t weight = Weight(c);
        if (weight != 0)
            folded.append(QString::fromUcs4(&weight, 1).toUtf8());
    }
    return folded;
}

bool ContainsUtf8(const char *text, int lengthText, const char *part, int lengthPart)
{
    // An empty part is found in every text, even an empty one.
    if (lengthPart == 0)
        return true;
    if (IsAscii(text, lengthText) && IsAscii(part, lengthPart)) {
        // A part longer than the text never enters the loop. For "bey" in "Abbey" start runs from
        // 0 to 2 and matches at 2.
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
    // Beyond ASCII, case folding is left to Qt, and marks still count: "bjork" is not found in
    // "Björk".
    return QString::fromUtf8(text, lengthText).contains(QString::fromUtf8(part, lengthPart), Qt::CaseInsensitive);
}

bool Register(sqlite3 *handle)
{
    // The function is registered only if the collation was, and true means that both are in place.
    // SQLITE_DETERMINISTIC holds because the result depends on the two arguments alone.
    return sqlite3_create_collation(handle, "CALYX_NOCASE", SQLITE_UTF8, nullptr, &CollateNoCase) == SQLITE_OK
        && sqlite3_create_function(handle, "calyx_contains", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   &ContainsFunction, nullptr, nullptr)
        == SQLITE_OK;
}

} // namespace Collation
