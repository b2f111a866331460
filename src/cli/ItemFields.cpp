#include "ItemFields.h"

#include "storage/CatalogDate.h"
#include "storage/DecimalText.h"
#include "storage/ItemRowReader.h"

#include <QLocale>

namespace {

// The text a field takes on the command line and prints as: numbers in decimal, dates as
// stored ("YYYY-MM-DD HH:MM:SS", or a bare "YYYY-MM-DD").
bool SetField(const MusicItemField &field, MusicItem &item, const QString &value)
{
    switch (field.kind) {
    case MusicItemField::Text:
        item.*field.text = value;
        return true;
    case MusicItemField::Long: {
        bool ok = false;
        const int number = value.toInt(&ok);
        // The item changes only when the whole text is a number that fits an int.
        if (ok)
            item.*field.number = number;
        return ok;
    }
    case MusicItemField::Date: {
        QDateTime date = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The full form is tried first; a bare "1992-05-03" fails it and is then read as midnight
        // of that day. If both fail, the date is invalid and the item keeps its old one.
        if (!date.isValid())
            date = QDateTime(QDate::fromString(value, Qt::ISODate), QTime(0, 0));
        if (date.isValid())
            item.*field.date = date;
        return date.isValid();
    }
    }
    return false;
}

QString FieldText(const MusicItemField &field, const MusicItem &item)
{
    switch (field.kind) {
    case MusicItemField::Text: return item.*field.text;
    case MusicItemField::Long: return QString::number(item.*field.number);
    case MusicItemField::Date: return CatalogDate::ToStorage(item.*field.date);
    }
    return QString();
}

// Value and purchase price are read whole, never cut short at a character that does not fit;
// "1,234" is read by the user's locale.
bool IsAmount(const MusicItemField &field)
{
    // Compares member pointers rather than column names. It means something only for Text entries,
    // which is why the caller tests the kind as well.
    return field.text == &MusicItem::value || field.text == &MusicItem::purchasePrice;
}

bool SetAmount(const MusicItemField &field, MusicItem &item, const QString &value, QString *error)
{
    const DecimalReading reading = ReadDecimalText(value);
    if (reading.kind == DecimalReading::Unreadable) {
        *error = QStringLiteral("%1: \"%2\" is not an amount; write a number such as 12.50 or 12,50, without a "
                                "currency sign")
                     .arg(QLatin1String(field.column), value);
        return false;
    }
    // A reading that depends on the locale is settled by its group separator; a null QChar stands
    // for a locale without one, as at(0) needs a non-empty string.
    item.*field.text = ResolveDecimalReading(reading, QLocale::system().groupSeparator().isEmpty() ? QChar() : QLocale::system().groupSeparator().at(0));
    return true;
}

bool ParseTrack(const QString &value, TrackItem &track)
{
    // "3|Intro|4:05" gives number 3, title "Intro" and length "4:05". value() returns an empty
    // string for a part that is absent, so "3" alone is accepted, but a fourth part is refused and
    // a title therefore cannot contain '|'.
    const QStringList parts = value.split(QLatin1Char('|'));
    bool ok = false;
    track.trackNumber = parts.value(0).toInt(&ok);
    track.title = parts.value(1);
    track.length = parts.value(2);
    return ok && parts.size() <= 3;
}

} // namespace

bool ParseItemFields(const QStringList &words, ParsedItem &parsed, QString *error)
{
    for (const QString &word : words) {
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        const QString name = word.left(equals);
        const QString value = equals < 0 ? QString() : word.mid(equals + 1);
        bool ok = equals > 0;
        if (ok && name == QLatin1String("track")) {
            TrackItem track;
            ok = ParseTrack(value, track);
            parsed.tracks.append(track);
        } else if (ok && name == QLatin1String("deleted")) {
            parsed.deleted = value == QLatin1String("1");
        } else if (ok) {
            ok = false;
            for (const MusicItemField &field : MusicItemFields()) {
                if (name == QLatin1String(field.column) && field.kind == MusicItemField::Text && IsAmount(field)) {
                    if (!SetAmount(field, parsed.item, value, error))
                        return false;
                    ok = true;
                    break;
                }
                if (name == QLatin1String(field.column)) {
                    ok = SetField(field, parsed.item, value);
                    break;
                }
            }
        }
        if (!ok) {
            *error = QStringLiteral("bad field: %1").arg(word);
            return false;
        }
    }
    *error = WhyNotStorable(parsed.item);
    return error->isEmpty();
}

QString WhyNotStorable(const MusicItem &item)
{
    const QString missing = MissingArtistOrTitle(item);
    return missing.isEmpty()
        ? QString()
        : QStringLiteral("The post has no %1; every post needs an artist and a title.").arg(missing);
}

QStringList ItemFieldLines(const MusicItem &item)
{
    QStringList lines;
    for (const MusicItemField &field : MusicItemFields())
        lines << QLatin1String(field.column) + QLatin1Char('=') + FieldText(field, item);
    return lines;
}

QStringList SplitWords(const QString &line)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // An escaped quote is taken literally both inside and outside quotes, and must be tested
        // before the plain quote. A backslash before any other character is kept as it is.
        if (c == QLatin1Char('\\') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
            word += QLatin1Char('"');
            inWord = true;
            ++i;
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
            // Marks a word even if no character follows, so "" yields an empty word. The quotes
            // may start mid-word: title="Back in Black" is one word.
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no blank after it to end it. A quote left open simply runs to the end of
    // the line.
    if (inWord)
        words << word;
    return words;
}
