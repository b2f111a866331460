/*
 * Ties item columns to the element names borrowed for them and turns a column's value into its
 * text form. One table serves both directions: a name found in a file leads to its column, and the
 * table's entries also carry the title and type that describe the field. The text of a column
 * comes from the general MusicItemFields list, whose pointers to members reach the value inside
 * the item.
 */
#include "collection/TellicoFields.h"

#include "storage/CatalogDate.h"
#include "storage/ItemRowReader.h"

// The table is built on the first call and lives until the program ends, so the pointers that
// FindTellicoExtraField hands out stay valid.
const QVector<TellicoExtraField> &TellicoExtraFields()
{
    static const QVector<TellicoExtraField> fields = {
        {"number", "number", "Number", 6, false},
        {"series", "subcat_name", "Sub Category", 1, false},
        {"denomination", "value", "Current Value", 1, false},
        {"publisher", "purchasedfrom_name", "Purchased From", 1, false},
        {"running-time", "length", "Length", 1, false},
        {"description", "contents", "Contents", 2, false},
        {"location", "location_name", "Location", 1, false},
        {"grade", "grade", "Grade", 6, false},
        {"completed", "incollection", "In Collection", 3, false},
        {"condition", "condition_name", "Condition", 1, false},
        {"language", "language_name", "Language", 1, true},
        {"country", "country_name", "Country", 1, false},
        {"url", "url", "Url", 7, false},
        {"issue", "labelnumber", "Label Number", 1, false},
        {"studio", "studio_name", "Studio", 1, true},
        {"producer", "producer_name", "Producer", 1, false},
        {"format", "ad", "Ad", 3, false},
        {"designer", "engineer_name", "Engineer", 1, false},
        {"created", "recordingdate", "Record Date", 1, false},
        {"set", "tourname", "Tourname", 1, false},
        {"director", "conductor_name", "Conductor", 1, true},
        {"team", "orchestra_name", "Orchestra", 1, false},
        {"scott", "freedbid", "FreeDB ID", 1, false},
        {"brand", "barcode", "Barcode", 1, false},
        {"owner", "mbid", "MusicBrainz ID", 1, false},
    };
    return fields;
}

// Names are compared exactly, case included; null is the ordinary answer for a name that is not in
// the table.
const TellicoExtraField *FindTellicoExtraField(const QString &name)
{
    for (const TellicoExtraField &field : TellicoExtraFields()) {
        if (name == QLatin1String(field.name))
            return &field;
    }
    return nullptr;
}

QString TellicoFieldText(const MusicItem &item, const char *column)
{
    static const char *const kRecordingCodes[] = {"N/A", "AAD", "ADD", "DAD", "DDD"};
    for (const MusicItemField &field : MusicItemFields()) {
        if (qstrcmp(field.column, column) != 0)
            continue;
        switch (field.kind) {
        case MusicItemField::Text: return item.*field.text;
        case MusicItemField::Long: {
            const qint32 number = item.*field.number;
            if (qstrcmp(column, "incollection") == 0)
                return number ? QStringLiteral("Yes") : QStringLiteral("No");
            // The range is checked before the array is read: 4 gives "DDD", while 5 or -1 goes on
            // to the plain number below.
            if (qstrcmp(column, "ad") == 0 && number >= 0 && number < qint32(std::size(kRecordingCodes)))
                return QLatin1String(kRecordingCodes[number]);
            return QString::number(number);
        }
        case MusicItemField::Date: {
            const QDateTime &date = item.*field.date;
            // A zero date can be valid for QDateTime and still mean "not set", so both are tested.
            if (!date.isValid() || CatalogDate::IsZero(date))
                return QString();
            return date.toString(date.time() == QTime(0, 0) ? QStringLiteral("yyyy-MM-dd")
                                                            : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        }
    }
    // A column that MusicItemFields does not list ends here and looks the same as a date not set.
    return QString();
}
