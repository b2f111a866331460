#include "FreedbRecord.h"

#include "CddbText.h"

namespace {

// A CD holds at most 99 tracks; higher TTITLE/EXTT indexes (or negative ones) cannot belong to a
// disc and would otherwise let a record allocate without bound.
constexpr int kMaxTrackIndex = 98;

// The comment text of a "#" line: the rest trimmed, or empty when the rest is one character or
// less before trimming.
bool CommentText(const QString &line, QString &text)
{
    if (!line.startsWith(QLatin1Char('#')))
        return false;
    const QStringView rest = QStringView(line).mid(1);
    text = rest.size() <= 1 ? QString() : rest.trimmed().toString();
    return true;
}

// One pass from left to right, so that an escaped backslash is never read again as the start of
// another escape: "\\n" is a backslash and an n. A backslash before anything else stays.
QString Unescape(const QString &value)
{
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const QChar next = i + 1 < value.size() ? value[i + 1] : QChar();
        if (c == QLatin1Char('\\') && (next == QLatin1Char('n') || next == QLatin1Char('t') || next == QLatin1Char('\\'))) {
            text += next == QLatin1Char('n') ? QLatin1Char('\n') : next == QLatin1Char('t') ? QLatin1Char('\t') : QLatin1Char('\\');
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}

bool KeywordSplit(const QString &line, QString &key, QString &value)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    key = line.left(eq);
    value = Unescape(line.mid(eq + 1));
    return true;
}

// Sizes the list to index + 1 entries (dropping or adding empty ones) and appends to that entry.
void AppendIndexed(QStringList &list, QStringView indexText, const QString &value)
{
    const int n = Cddb::ToInt(indexText);
    if (n < 0 || n > kMaxTrackIndex)
        return;
    while (list.size() > n + 1)
        list.removeLast();
    while (list.size() < n + 1)
        list.append(QString());
    list[n] += value;
}

QVector<qint32> SplitPlayOrder(const QString &text)
{
    QVector<qint32> order;
    const QStringList pieces = text.split(QLatin1Char(','));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i + 1 < pieces.size() || !pieces[i].isEmpty())
            order.append(Cddb::ToInt(pieces[i]));
    }
    return order;
}

struct ParseState
{
    bool signature = false;
    bool inOffsets = false;
    bool discLength = false;
    bool discId = false;
    bool discTitle = false;
    QString discTitleText;
    QString playOrderText;
};

// False only for a "Submitted via:" comment with fewer than two words.
bool ApplyComment(const QString &text, CFreedbRecord &record, ParseState &state)
{
    if (text.startsWith(QLatin1String("xmcd"))) {
        state.signature = true;
    } else if (text.contains(QLatin1String("Track frame offsets:"))) {
        state.inOffsets = true;
    } else if (text.startsWith(QLatin1String("Disc length:"))) {
        state.inOffsets = false;
        state.discLength = true;
        record.discLength = Cddb::ToInt(QStringView(text).mid(13));
    } else if (text.startsWith(QLatin1String("Revision:"))) {
        record.revision = Cddb::ToInt(QStringView(text).mid(9));
    } else if (text.startsWith(QLatin1String("Submitted via:"))) {
        const QStringList words = text.mid(14).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() < 2)
            return false;
        record.submitClient = words[0];
        record.submitVersion = words[1];
        record.submitComment = words.size() > 2 ? words[2] : QString();
    } else if (state.inOffsets && !text.isEmpty()) {
        record.offsets.append(quint32(Cddb::ToInt(text)));
    }
    return true;
}

void ApplyKeyword(const QString &key, const QString &value, CFreedbRecord &record, ParseState &state)
{
    if (key == QLatin1String("DISCID")) {
        if (value.size() >= 8) {
            state.discId = true;
            record.discId = Cddb::ToHex(value);
        }
    } else if (key == QLatin1String("DTITLE")) {
        state.discTitle = true;
        state.discTitleText += value;
    } else if (key == QLatin1String("DYEAR")) {
        record.year = Cddb::ToInt(value);
    } else if (key == QLatin1String("DGENRE")) {
        record.genre += value;
    } else if (key.startsWith(QLatin1String("TTITLE"))) {
        AppendIndexed(record.trackTitles, QStringView(key).mid(6), value);
    } else if (key == QLatin1String("EXTD")) {
        record.extendedData += value;
    } else if (key.startsWith(QLatin1String("EXTT"))) {
        AppendIndexed(record.trackExtendedData, QStringView(key).mid(4), value);
    } else if (key == QLatin1String("PLAYORDER")) {
        state.playOrderText += value;
    }
}

} // namespace

void CFreedbRecord::Clear()
{
    *this = CFreedbRecord();
    discLength = -1;
    revision = -1;
    year = -1;
}

bool ParseRecord(const QString &body, CFreedbRecord &record)
{
    const int status = Cddb::ReplyStatus(body);
    if (status < 210 || status > 219)
        return false;
    const QStringList lines = Cddb::SplitLines(body);
    if (lines.size() < 2)
        return false;

    record = CFreedbRecord();
    ParseState state;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        QString text;
        QString key;
        QString value;
        if (CommentText(line, text)) {
            if (!ApplyComment(text, record, state))
                return false;
        } else if (KeywordSplit(line, key, value)) {
            ApplyKeyword(key, value, record, state);
        }
    }

    // The submitter line is optional: the format asks for it, but real servers serve records without.
    if (!state.signature || record.offsets.isEmpty() || !state.discLength || !state.discId || !state.discTitle
        || record.trackTitles.size() != record.trackExtendedData.size())
        return false;

    const qsizetype slash = state.discTitleText.indexOf(QLatin1String(" / "));
    if (slash < 0) {
        record.artist = state.discTitleText;
        record.title = state.discTitleText;
    } else {
        record.artist = state.discTitleText.left(slash);
        record.title = state.discTitleText.mid(slash + 3);
    }
    record.playOrder = SplitPlayOrder(state.playOrderText);
    return true;
}
