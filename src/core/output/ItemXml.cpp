/*
 * Writes one item as a fixed sequence of XML elements into a writer the caller has opened. Both
 * WriteItemXml overloads end in the same chain; the one taking a track array wraps it in a
 * callback that sends each track through WriteTrackXml. Dates go through WriteDateGroup, which
 * takes their text from a cache kept per thread. Each step returns false on failure, and this
 * travels up unchanged to the caller.
 */
#include "ItemXml.h"

#include "XmlOutput.h"
#include "storage/CatalogDate.h"

#include <QHash>
#include <QLocale>

namespace {

// The short date of the current locale. The same days recur all over a catalog, and finding a
// day's text again costs a fraction of formatting it. Valid until the next call.
const QString &ShortDateText(const QDate &date)
{
    // Each thread has its own locale and texts, so the cache needs no lock, and a returned
    // reference cannot be disturbed by another thread.
    static thread_local QLocale cachedLocale;
    static thread_local QHash<qint64, QString> texts;
    const QLocale locale;
    // Texts are keyed by day alone, so a changed default locale must empty the cache or old
    // formats would come back. Emptying it above 100000 entries keeps its memory bounded.
    if (locale != cachedLocale || texts.size() > 100000) {
        cachedLocale = locale;
        texts.clear();
    }
    // The day number leaves out the time: every moment of 2000-01-01 shares the key 2451545.
    const qint64 day = date.toJulianDay();
    const auto found = texts.constFind(day);
    return found != texts.cend() ? *found : *texts.insert(day, locale.toString(date, QLocale::ShortFormat));
}

bool WriteDateGroup(CXmlOutput &xml, const char *name, const QDateTime &value)
{
    // A named empty string lets both arms of the choice for DATE be references to a QString, so no
    // text is copied.
    static const QString kUnset;
    const bool set = IsDateSet(value);
    const QDate date = value.date();
    // An unset date still gets all four children, with -1 for the numbers and an empty DATE, so a
    // stylesheet finds the same structure either way.
    return xml.StartElement(name)
        && xml.AppendNumberElement("YEAR", set ? date.year() : -1)
        && xml.AppendNumberElement("MONTH", set ? date.month() : -1)
        && xml.AppendNumberElement("DAY", set ? date.day() : -1)
        && xml.AppendTextElement("DATE", set ? ShortDateText(date) : kUnset)
        && xml.EndElement();
}

// A track's fields as the detail document has them: loaded into a TrackItem.
struct TrackItemFields
{
    // Borrowed, so a holder must not outlive its track; WriteItemXml makes one just for the length
    // of a WriteTrackXml call.
    const TrackItem &track;
    // The member pointer picks the field, which lets the WriteTrackXml template name fields
    // without knowing how a holder stores them.
    bool Text(CXmlOutput &xml, const char *name, QString TrackItem::*member) const
    {
        return xml.AppendTextElement(name, track.*member);
    }
    bool Number(CXmlOutput &xml, const char *name, qint32 TrackItem::*member) const
    {
        return xml.AppendNumberElement(name, track.*member);
    }
};

} // namespace

QString RecordingCodeText(int ad)
{
    static const char *const kCodes[] = {"N/A", "AAD", "ADD", "DAD", "DDD"};
    // The test must come before the array access. It also keeps 0, written as "N/A", apart from a
    // value such as -1, which gives an empty text.
    if (ad < 0 || ad > 4)
        return QString();
    return QLatin1String(kCodes[ad]);
}

QString ImageFileText(const QString &stored, const QString &imageDir)
{
    // With the folder "/covers/", "a.jpg" becomes "/covers/a.jpg", while "/x/a.jpg" and "C:/a.jpg"
    // stay as they are. The join adds no separator, so the folder has to bring its own slash.
    if (stored.isEmpty() || stored.contains(QLatin1Char(':')) || stored.startsWith(QLatin1Char('/')))
        return stored;
    return imageDir + stored;
}

bool IsDateSet(const QDateTime &value)
{
    return value.isValid() && !CatalogDate::IsZero(value);
}

bool WriteItemXml(CXmlOutput &xml, const MusicItem &item, const CTrackArray &tracks,
                  const QString &imageDir)
{
    // The callback holds tracks by reference, which is enough because the other overload calls it
    // before returning.
    return WriteItemXml(xml, item, imageDir, [&tracks](CXmlOutput &out) {
        for (const TrackItem &track : tracks) {
            if (!WriteTrackXml(out, TrackItemFields{track}))
                return false;
        }
        return true;
    });
}

bool WriteItemXml(CXmlOutput &xml, const MusicItem &item, const QString &imageDir,
                  const std::function<bool(CXmlOutput &)> &writeTracks)
{
    // The order of the operands is the order of the elements in the document, so moving a line
    // changes the output for its readers. After a failure the remaining elements are skipped and
    // open ones are not ended here.
    return xml.AppendNumberElement("NUMBER", item.number)
        && xml.AppendTextElement("ARTIST", item.artistName)
        && xml.AppendTextElement("TITLE", item.title)
        && xml.AppendTextElement("MEDIATYPE", item.typeName)
        && xml.AppendNumberElement("YEAR", item.year)
        && xml.AppendTextElement("GENRE", item.genreName)
        && xml.AppendTextElement("SUBCATEGORY", item.subcatName)
        && xml.AppendTextElement("VALUE", item.value)
        && xml.AppendTextElement("ONLOANTO", item.personName)
        && xml.AppendTextElement("PURCHASEDFROM", item.purchasedFromName)
        && xml.AppendTextElement("LANGUAGE", item.languageName)
        && xml.AppendTextElement("FRONTIMAGE", ImageFileText(item.frontImage, imageDir))
        && xml.AppendTextElement("BACKIMAGE", ImageFileText(item.backImage, imageDir))
        && xml.AppendTextElement("LENGTH", item.length)
        && xml.AppendTextElement("CONTENTS", item.contents)
        && xml.AppendTextElement("NOTES", item.notes)
        && xml.AppendTextElement("LOCATION", item.locationName)
        && xml.AppendNumberElement("GRADE", item.grade)
        && xml.AppendNumberElement("INCOLLECTION", item.inCollection)
        && xml.AppendTextElement("PURCHASEPRICE", item.purchasePrice)
        && xml.AppendTextElement("CONDITION", item.conditionName)
        && xml.AppendTextElement("LANGUAGE", item.languageName)
        && xml.AppendTextElement("COUNTRY", item.countryName)
        && xml.AppendTextElement("URL", item.url)
        && xml.AppendTextElement("LABEL", item.labelName)
        && xml.AppendTextElement("LABELNUMBER", item.labelNumber)
        && xml.AppendTextElement("STUDIO", item.studioName)
        && xml.AppendTextElement("PRODUCER", item.producerName)
        && xml.AppendTextElement("AD", RecordingCodeText(item.ad))
        && xml.AppendTextElement("ENGINEER", item.engineerName)
        && xml.AppendTextElement("TOURNAME", item.tourName)
        && xml.AppendTextElement("CONDUCTOR", item.conductorName)
        && xml.AppendTextElement("ORCHESTRA", item.orchestraName)
        && xml.AppendTextElement("FREEDBID", item.freedbId)
        && xml.AppendTextElement("BARCODE", item.barcode)
        && xml.AppendTextElement("MBID", item.mbid)
        && WriteDateGroup(xml, "RECORDINGDATE", item.recordingDate)
        && WriteDateGroup(xml, "LOANDATE", item.loanDate)
        && WriteDateGroup(xml, "RETURNDATE", item.returnDate)
        && WriteDateGroup(xml, "PURCHASEDATE", item.purchaseDate)
        && xml.StartElement("TRACKS") && writeTracks(xml) && xml.EndElement();
}
