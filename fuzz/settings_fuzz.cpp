// Reads an arbitrary settings file through CSettings: every accessor must return, and what the
// document makes of the values (the column table, the stored sort order) must hold together.
#include "document/ColumnTable.h"
#include "settings/Settings.h"
#include "storage/ItemColumns.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

// Created once by LLVMFuzzerInitialize and then shared by every input, so ReadEverything and the
// input loop rely on that call having run first.
QTemporaryDir *g_dir = nullptr;

void ReadEverything(const CSettings &settings)
{
    // Being volatile, the sink forces each sum to be stored, so the compiler cannot drop the reads
    // as unused. The total itself means nothing.
    volatile qsizetype sink = 0;
    for (const QString &text : {settings.LastDatabase(), settings.OrderBy(), settings.CatalogPassword(),
                                settings.FreedbDrive(), settings.FreedbServer(), settings.FreedbPath(),
                                settings.FreedbEmail(), settings.SupportAddress(), settings.WebAddress(),
                                settings.ItemDetailView(), settings.PrintXsl(), settings.ImagePath(),
                                settings.OrderByField(), settings.MusicBrainzServer(), settings.CoverArtServer()})
        sink = sink + text.size();
    for (const int value : {settings.CurrentView(), settings.OrderByColumn(), settings.DisableTips(),
                            settings.LastTip(), settings.TreeBkColor(0xFFFFFF), settings.TreeTextColor(0),
                            settings.TbText(), settings.MenuStyle(0), settings.FreedbPort(),
                            settings.FreedbTimeout(), settings.FreedbProto(), settings.ShowGridlines(),
                            settings.FullrowSelect(), settings.HotTrack()})
        sink = sink + value;
    const CSettings::WindowPos pos = settings.WindowPlacement();
    // With sink as the first operand, the additions are made in qsizetype rather than in a
    // narrower field type, which arbitrary stored numbers could overflow.
    sink = sink + pos.left + pos.top + pos.right + pos.bottom + pos.cmd + pos.treeWidth;

    // Worked out on the first input only, from a settings file that nothing here writes, so the
    // count reflects a table with no stored values.
    static const int builtIn = [] {
        ColumnTable defaults;
        defaults.LoadColumns(CSettings(g_dir->filePath(QStringLiteral("blank.ini"))));
        return defaults.Count();
    }();
    ColumnTable columns;
    columns.LoadColumns(settings);
    if (columns.Count() != builtIn)
        __builtin_trap(); // stored values never add or drop a column
    // A round trip: the mask rebuilt from each entry must lead back to a column of the same table.
    for (const ColumnEntry &entry : columns.Entries()) {
        if (columns.IndexOfMask(ColumnInfo::FromEntry(entry).Mask()) < 0)
            __builtin_trap();
    }
    QString sql;
    if (ItemColumns::OrderToSql(settings.OrderBy(), &sql) && sql.contains(QLatin1Char(';')))
        __builtin_trap(); // an accepted order is only column names and directions
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Static because Qt needs the application object to outlive this function and stay for all
    // inputs.
    static QCoreApplication app(*argc, *argv);
    QStandardPaths::setTestModeEnabled(true);
    g_dir = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = g_dir->filePath(QStringLiteral("Collection.ini"));
    {
        // The inner block closes the file, which flushes it, before CSettings reads the same path.
        // Truncate keeps a short input from inheriting the tail of a longer one before it.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    ReadEverything(CSettings(path));
    return 0;
}
