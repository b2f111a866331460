#include "ItemFields.h"

#include "storage/CatalogDate.h"

#include <functional>
#include <vector>

namespace {

struct Field
{
    const char *name;
    std::function<bool(MusicItem &, const QString &)> set;
    std::function<QString(const MusicItem &)> get;
};

Field Text(const char *name, QString MusicItem::*member)
{
    return {name, [member](MusicItem &item, const QString &value) { item.*member = value; return true; },
            [member](const MusicItem &item) { return item.*member; }};
}

Field Number(const char *name, qint32 MusicItem::*member)
{
    return {name,
            [member](MusicItem &item, const QString &value) {
                bool ok = false;
                const int number = value.toInt(&ok);
                if (ok)
                    item.*member = number;
                return ok;
            },
            [member](const MusicItem &item) { return QString::number(item.*member); }};
}

Field Date(const char *name, QDateTime MusicItem::*member)
{
    return {name,
            [member](MusicItem &item, const QString &value) {
                QDateTime date = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                if (!date.isValid())
                    date = QDateTime(QDate::fromString(value, Qt::ISODate), QTime(0, 0));
                if (date.isValid())
                    item.*member = date;
                return date.isValid();
            },
            [member](const MusicItem &item) { return CatalogDate::ToStorage(item.*member); }};
}

// In load order.
const std::vector<Field> &Fields()
{
    static const std::vector<Field> fields = {
        Text("artist_name", &MusicItem::artistName),
        Text("title", &MusicItem::title),
        Number("number", &MusicItem::number),
        Text("type_name", &MusicItem::typeName),
        Number("year", &MusicItem::year),
        Text("cat_name", &MusicItem::genreName),
        Text("subcat_name", &MusicItem::subcatName),
        Text("value", &MusicItem::value),
        Text("length", &MusicItem::length),
        Text("person_name", &MusicItem::personName),
        Text("purchasedfrom_name", &MusicItem::purchasedFromName),
        Date("purchasedate", &MusicItem::purchaseDate),
        Text("contents", &MusicItem::contents),
        Text("notes", &MusicItem::notes),
        Text("frontimage", &MusicItem::frontImage),
        Text("backimage", &MusicItem::backImage),
        Date("loandate", &MusicItem::loanDate),
        Date("returndate", &MusicItem::returnDate),
        Text("location_name", &MusicItem::locationName),
        Number("grade", &MusicItem::grade),
        Number("incollection", &MusicItem::inCollection),
        Text("condition_name", &MusicItem::conditionName),
        Text("purchaseprice", &MusicItem::purchasePrice),
        Text("language_name", &MusicItem::languageName),
        Text("country_name", &MusicItem::countryName),
        Text("url", &MusicItem::url),
        Text("label_name", &MusicItem::labelName),
        Text("labelnumber", &MusicItem::labelNumber),
        Text("studio_name", &MusicItem::studioName),
        Text("producer_name", &MusicItem::producerName),
        Number("ad", &MusicItem::ad),
        Text("engineer_name", &MusicItem::engineerName),
        Date("recordingdate", &MusicItem::recordingDate),
        Text("tourname", &MusicItem::tourName),
        Text("conductor_name", &MusicItem::conductorName),
        Text("orchestra_name", &MusicItem::orchestraName),
        Text("freedbid", &MusicItem::freedbId),
    };
    return fields;
}

bool ParseTrack(const QString &value, TrackItem &track)
{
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
            for (const Field &field : Fields()) {
                if (name == QLatin1String(field.name)) {
                    ok = field.set(parsed.item, value);
                    break;
                }
            }
        }
        if (!ok) {
            *error = QStringLiteral("bad field: %1").arg(word);
            return false;
        }
    }
    return true;
}

QStringList ItemFieldLines(const MusicItem &item)
{
    QStringList lines;
    for (const Field &field : Fields())
        lines << QLatin1String(field.name) + QLatin1Char('=') + field.get(item);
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
        if (c == QLatin1Char('\\') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
            word += QLatin1Char('"');
            inWord = true;
            ++i;
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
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
    if (inWord)
        words << word;
    return words;
}
