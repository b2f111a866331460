/*
 * Checks the column table's defaults and that changed columns survive being saved and loaded. Each
 * test works on a settings file in its own temporary directory, so no earlier settings take part.
 * The second test changes a table, saves it into the settings, syncs them to disk and then reads
 * the file with new objects.
 */
#include "document/ColumnTable.h"
#include "settings/Settings.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ColumnTable, BuiltInColumnsWithTheirDefaults)
{
    QTemporaryDir dir;
    CSettings settings(dir.filePath(QStringLiteral("settings.ini")));
    ColumnTable table;
    table.LoadColumns(settings);
    ASSERT_EQ(table.Count(), 38); // 36, then the barcode and the MusicBrainz id
    QSet<quint64> masks;
    for (int i = 0; i < table.Count(); ++i) {
        const ColumnEntry &entry = table.At(i);
        EXPECT_EQ(entry.order, quint32(i));
        EXPECT_EQ(entry.width, 100u);
        EXPECT_EQ(entry.commandId, quint32(33000 + i));
        masks.insert(entry.Mask());
    }
    // The set drops repeats, so 38 entries mean that no two columns share a mask.
    EXPECT_EQ(masks.size(), 38);
    EXPECT_FALSE(masks.contains(0x1) || masks.contains(0x4000)) << "bits that belong to no column";
    EXPECT_EQ(table.ShownFields(), (QVector<QString>{QStringLiteral("artist_name"), QStringLiteral("title"),
                                                     QStringLiteral("year")}));
    EXPECT_EQ(table.At(table.IndexOfMask(0x10000)).title, QStringLiteral("Length"));
    // The cast comes before the shift because these masks lie above bit 31: shifting a 32-bit int
    // by 32 is undefined.
    EXPECT_EQ(table.At(table.IndexOfMask(quint64(0x20) << 32)).field, QStringLiteral("freedbid"));
    EXPECT_EQ(table.At(table.IndexOfField(QStringLiteral("incollection"))).type, COLUMN_YESNO);
    EXPECT_EQ(table.At(table.IndexOfMask(quint64(0x40) << 32)).field, QStringLiteral("barcode"));
    EXPECT_EQ(table.At(table.IndexOfMask(quint64(0x80) << 32)).field, QStringLiteral("mbid"));
}

TEST(ColumnTable, StoredValuesComeBackPerTitle)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    {
        CSettings settings(path);
        ColumnTable table;
        table.LoadColumns(settings);
        // Hides the default columns too, so the reload can show Genre alone only if both the 0s
        // and the 1 were stored.
        for (int i = 0; i < table.Count(); ++i)
            table.At(i).shown = 0;
        table.At(table.IndexOfField(QStringLiteral("cat_name"))).shown = 1;
        table.At(1).width = 240;
        table.At(1).widthStored = true;
        // widthStored stays false here, so the save leaves this width out and the reload gives the
        // default 100.
        table.At(2).width = 180; // sized to the contents on screen, not chosen
        table.At(1).order = 5;
        table.SaveColumns(settings);
        // Writes the values to the file before the second CSettings opens the same path.
        settings.Sync();
    }
    CSettings settings(path);
    ColumnTable table;
    table.LoadColumns(settings);
    EXPECT_EQ(table.ShownFields(), QVector<QString>{QStringLiteral("cat_name")});
    EXPECT_EQ(table.At(1).width, 240u);
    EXPECT_TRUE(table.At(1).widthStored);
    EXPECT_EQ(settings.StoredColumnWidth(table.At(2).title), std::nullopt);
    EXPECT_EQ(table.At(2).width, 100u);
    EXPECT_FALSE(table.At(2).widthStored);
    EXPECT_EQ(table.At(1).order, 5u);
    // The fallback passed is 0, so a 1 can only come from the value stored under the title.
    EXPECT_EQ(settings.ColumnShow(QStringLiteral("Genre"), 0), 1);
}
