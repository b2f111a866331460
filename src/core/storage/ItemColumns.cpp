#include "storage/ItemColumns.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The result columns of the item query, under the names its SELECT gives them.
const ItemColumn kColumns[] = {
    {"music_id", "music.music_id", FieldKind::Integer},
    {"number", "music.number", FieldKind::Integer},
    {"artist_name", "a.artist_name", FieldKind::Text},
    {"title", "music.title", FieldKind::Text},
    {"type_name", "type.type_name", FieldKind::Text},
    {"year", "music.year", FieldKind::Integer},
    {"length", "music.length", FieldKind::Text},
    {"cat_name", "c.cat_name", FieldKind::Text},
    {"subcat_name", "subcat.subcat_name", FieldKind::Text},
    {"value", "music.value", FieldKind::Real},
    {"person_name", "p.person_name", FieldKind::Text},
    {"purchasedfrom_name", "pf.purchasedfrom_name", FieldKind::Text},
    {"purchasedate", "music.purchasedate", FieldKind::Date},
    {"frontimage", "music.frontimage", FieldKind::Text},
    {"backimage", "music.backimage", FieldKind::Text},
    {"contents", "music.contents", FieldKind::Text},
    {"notes", "music.notes", FieldKind::Text},
    {"loandate", "music.loandate", FieldKind::Date},
    {"returndate", "music.returndate", FieldKind::Date},
    {"location_name", "music_locations.location_name", FieldKind::Text},
    {"grade", "music.grade", FieldKind::Integer},
    {"incollection", "music.incollection", FieldKind::Boolean},
    {"condition_name", "conditions.condition_name", FieldKind::Text},
    {"purchaseprice", "music.purchaseprice", FieldKind::Real},
    {"language_name", "languages.language_name", FieldKind::Text},
    {"country_name", "countries.country_name", FieldKind::Text},
    {"url", "music.url", FieldKind::Text},
    {"label_name", "music_labels.label_name", FieldKind::Text},
    {"labelnumber", "music.labelnumber", FieldKind::Text},
    {"studio_name", "music_studios.studio_name", FieldKind::Text},
    {"producer_name", "music_producers.producer_name", FieldKind::Text},
    {"ad", "music.ad", FieldKind::Integer},
    {"engineer_name", "music_engineers.engineer_name", FieldKind::Text},
    {"recordingdate", "music.recordingdate", FieldKind::Date},
    {"tourname", "music.tourname", FieldKind::Text},
    {"conductor_name", "music_conductors.conductor_name", FieldKind::Text},
    {"orchestra_name", "music_orchestras.orchestra_name", FieldKind::Text},
    {"freedbid", "music.freedbid", FieldKind::Text},
};

const char *const kFolderColumns[] = {
    "music.artist_id", "music.type_id", "music.cat_id", "music.subcat_id", "music.person_id",
    "music.purchasedfrom_id", "music.location_id", "music.condition_id", "music.language_id",
    "music.country_id", "music.label_id", "music.studio_id", "music.producer_id", "music.engineer_id",
    "music.conductor_id", "music.orchestra_id",
};

} // namespace

namespace ItemColumns {

const ItemColumn *Find(const QString &name)
{
    for (const ItemColumn &column : kColumns) {
        if (name == QLatin1String(column.name))
            return &column;
    }
    return nullptr;
}

bool IsFolderColumn(const QString &qualifiedColumn)
{
    for (const char *column : kFolderColumns) {
        if (qualifiedColumn == QLatin1String(column))
            return true;
    }
    return false;
}

bool OrderToSql(const QString &order, QString *sql)
{
    static const QRegularExpression kTerm(QStringLiteral("^\\s*([A-Za-z_]+)(?:\\s+(ASC|DESC))?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList terms;
    if (!order.trimmed().isEmpty()) {
        const QStringList parts = order.split(QLatin1Char(','));
        for (const QString &part : parts) {
            const QRegularExpressionMatch match = kTerm.match(part);
            const ItemColumn *column = match.hasMatch() ? Find(match.captured(1)) : nullptr;
            if (!column)
                return false;
            const QString direction = match.captured(2).toUpper();
            terms << QLatin1String(column->expression) + QLatin1Char(' ')
                    + (direction.isEmpty() ? QStringLiteral("ASC") : direction);
        }
    }
    *sql = terms.join(QStringLiteral(", "));
    return true;
}

} // namespace ItemColumns
