// The catalog commands: making, reading and changing catalogs from scripts.
#include "CliCatalog.h"
#include "CliCommand.h"
#include "ItemFields.h"
#include "ListScope.h"

#include "settings/ProgramInfo.h"
#include "settings/Settings.h"
#include "storage/CatalogFile.h"
#include "storage/Lookups.h"
#include "storage/MusicRecord.h"
#include "storage/SchemaVersion.h"
#include "storage/TrackRecord.h"

#include <QFile>
#include <QStringEncoder>
#include <QTextStream>
#include <charconv>
#include <cstdio>

namespace {

// One const object serves the commands in this file; the catalog to work on is passed with each
// call.
const CMusicRecord g_music;

// Each row as a line "ID<tab>CELL<tab>...", encoded straight into one buffer that every row
// reuses: a list of a whole catalog costs no allocation per row or cell.
class CPrintSink final : public IRowSink
{
public:
    void AddRow(qint32 id, const QString *cells, int count) override
    {
        // Works out an upper bound before writing, because the pointer writes below check nothing.
        // The 16 bytes cover the id, at most 11 characters as in -2147483648, and the line end;
        // each cell adds its tab and the encoder's worst case.
        qsizetype room = 16;
        for (int i = 0; i < count; ++i)
            room += 1 + m_encoder.requiredSpace(cells[i].size());
        // The buffer grows but does not shrink, so its size says nothing about the length of the
        // current line.
        if (m_line.size() < room)
            m_line.resize(room);
        // Cannot run out of room, as a qint32 fits into 16 characters. It returns the position
        // after the last digit and writes no terminating zero.
        char *out = std::to_chars(m_line.data(), m_line.data() + 16, id).ptr;
        for (int i = 0; i < count; ++i) {
            *out++ = '\t';
            out = m_encoder.appendToBuffer(out, cells[i]);
        }
        *out++ = '\n';
        // The length comes from the write position: id 7 with the cells "AB" and "C" gives 7
        // bytes, two of them tabs and one the line end.
        std::fwrite(m_line.constData(), 1, size_t(out - m_line.constData()), stdout);
    }

private:
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless}; // no half character carried into the next cell
    QByteArray m_line;
};

// Stores one parsed item with its tracks; -1 on failure.
qint32 StoreItem(CDatabase *db, ParsedItem &parsed)
{
    const qint32 id = g_music.SaveItemWithTracks(db, parsed.item, -1, parsed.tracks);
    // A parsed item marked as deleted is stored first and then deleted with permanent set to
    // false, because DeleteItem needs the id that the save returns.
    if (id != -1 && parsed.deleted && !g_music.DeleteItem(db, id, false))
        return -1;
    return id;
}

int CreateTemplate(const CliCommand &self, CliContext &context)
{
    if (context.args.size() != 1)
        return CliUsageError(self);
    // Uses the default key because NewCatalog opens the template with that same key; the two must
    // stay in step.
    return CatalogFile::CreateEmptyCatalog(context.args.at(0), CSettings::DefaultCatalogPassword()) ? CLI_OK
                                                                                                      : CLI_FAILED;
}

int NewCatalog(const CliCommand &self, CliContext &context)
{
    if (context.args.size() != 1)
        return CliUsageError(self);
    const QString programDir = theProgramInfo.GetProgramDir();
    if (programDir.isEmpty())
        return CliFail(QStringLiteral("The program folder cannot be found."));
    // The first key opens the template and the second, from the key options, is for the new
    // catalog. The file name is appended as it stands, so the program folder has to end with a
    // separator.
    return CatalogFile::CreateFromTemplate(programDir + QStringLiteral("template.bin"),
                                           CSettings::DefaultCatalogPassword(), context.args.at(0), context.password)
        ? CLI_OK
        : CLI_FAILED;
}

// Prints name=value lines as it goes. A failure further down leaves the earlier lines printed, so
// a script has to look at the exit code as well.
int Info(const CliCommand &self, CliContext &context)
{
    std::unique_ptr<CDatabase> db;
    if (context.args.size() != 1)
        return CliUsageError(self);
    if (!OpenCatalog(context, context.args.at(0), db))
        return CLI_FAILED;
    const qint64 items = g_music.CountItems(db.get(), false);
    const qint64 recycled = g_music.CountItems(db.get(), true);
    // Counts all rows of the table, without regard to whether their item is in the recycle bin.
    CStatement tracks = db->Prepare(QStringLiteral("SELECT COUNT(*) FROM tracks"));
    // A negative count stands for a failed query. Next() must also succeed before the column is
    // read, as it fetches the one row of the count.
    if (items < 0 || recycled < 0 || !tracks.Next())
        return CliFail(db->ErrorText());
    CliPrint(QStringLiteral("items=%1").arg(items));
    CliPrint(QStringLiteral("recycled=%1").arg(recycled));
    CliPrint(QStringLiteral("tracks=%1").arg(tracks.ColumnInt(0)));
    for (const LookupTable *table : Lookups::All) {
        // Taken anew for each table, so that a message shown for this count is not reported a
        // second time.
        const int reported = CliMessagesShown();
        // The last argument asks for the rows not flagged as deleted, and the table's own name
        // becomes the key of the line.
        const qint64 active = CDatabaseEx::CountFlagged(db.get(), table->Table(), table->DeletedColumn(), false);
        if (active < 0)
            return CliFailUnlessReported(reported, db->ErrorText());
        CliPrint(QStringLiteral("%1=%2").arg(table->Table()).arg(active));
    }
    QString error;
    const int format = SchemaVersion::Read(*db, &error);
    if (format < 0)
        return CliFail(error);
    CliPrint(QStringLiteral("format=%1").arg(format));
    return CLI_OK;
}

int AddItem(const CliCommand &self, CliContext &context)
{
    if (context.args.size() < 2)
        return CliUsageError(self);
    ParsedItem parsed;
    QString error;
    // The fields are parsed before the catalog is opened, so a mistyped field does not touch the
    // file.
    if (!ParseItemFields(context.args.mid(1), parsed, &error))
        return CliBadInput(error);
    std::unique_ptr<CDatabase> db;
    if (!OpenCatalogToChange(context, context.args.at(0), db))
        return CLI_FAILED;
    const int reported = CliMessagesShown();
    const qint32 id = StoreItem(db.get(), parsed);
    if (id == -1)
        return CliFailUnlessReported(reported, QStringLiteral("The item was not saved."));
    CliPrint(QString::number(id));
    return CLI_OK;
}

int Get(const CliCommand &self, CliContext &context)
{
    qint32 id = -1;
    if (context.args.size() != 2 || !ParseId(context.args.at(1), &id))
        return CliUsageError(self);
    std::unique_ptr<CDatabase> db;
    if (!OpenCatalog(context, context.args.at(0), db))
        return CLI_FAILED;
    MusicItem item;
    CTrackArray tracks;
    const int reported = CliMessagesShown();
    // Three outcomes have to be told apart: an error while reading, a successful read that found
    // no such item (the value false), and a loaded item.
    const CResult<bool> loaded = g_music.LoadItemWithTracks(db.get(), id, item, tracks);
    if (!loaded.IsOk())
        return CliFailUnlessReported(reported, loaded.Error());
    if (!loaded.Value())
        return CliFail(QStringLiteral("No item with the id %1.").arg(id));
    for (const QString &line : ItemFieldLines(item))
        CliPrint(line);
    for (const TrackItem &track : std::as_const(tracks))
        CliPrint(QStringLiteral("track=%1|%2|%3").arg(CTrackRecord::NumberText(track.trackNumber), track.title,
                                                      track.length));
    return CLI_OK;
}

int List(const CliCommand &self, CliContext &context)
{
    QStringList args = context.args;
    if (args.isEmpty())
        return CliUsageError(self);
    const QString path = args.takeFirst();
    ListScope scope = DefaultListScope();
    QStringList columns = {QStringLiteral("artist_name"), QStringLiteral("title"), QStringLiteral("year")};
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        // Bad ends the command at once, and Taken goes on to the next word. NotMine falls through
        // to --columns, the one option that list has of its own.
        const ScopeOption taken = TakeScopeOption(option, args, scope);
        if (taken == ScopeOption::Bad)
            return CliUsageError(self);
        if (taken == ScopeOption::Taken)
            continue;
        if (option == QLatin1String("--columns") && !args.isEmpty())
            columns = args.takeFirst().split(QLatin1Char(','));
        else
            return CliUsageError(self);
    }
    // Columns and scope are checked before the catalog is opened, so these mistakes are reported
    // without a try at the key.
    for (const QString &column : std::as_const(columns)) {
        if (!ItemColumns::Find(column))
            return CliBadInput(QStringLiteral("unknown column: %1").arg(column));
    }
    const QString error = CheckListScope(scope);
    if (!error.isEmpty())
        return CliBadInput(error);
    std::unique_ptr<CDatabase> db;
    if (!OpenCatalog(context, path, db))
        return CLI_FAILED;
    // Rows are written while the query delivers them and are not collected first, so a failure
    // midway can follow lines already printed.
    CPrintSink sink;
    return g_music.FillItemList(db.get(), sink, scope.order, scope.recycle, scope.filter, columns) ? CLI_OK
                                                                                                   : CLI_FAILED;
}

int DeleteOrRestore(const CliCommand &self, CliContext &context, bool restore)
{
    QStringList args = context.args;
    // The flag may stand anywhere and is removed before the words are counted. For restore it is
    // not looked for, so "restore FILE 5 --permanent" still has three words and is a usage error.
    const bool permanent = !restore && args.removeAll(QStringLiteral("--permanent")) > 0;
    qint32 id = -1;
    if (args.size() != 2 || !ParseId(args.at(1), &id))
        return CliUsageError(self);
    std::unique_ptr<CDatabase> db;
    if (!OpenCatalogToChange(context, args.at(0), db))
        return CLI_FAILED;
    const int reported = CliMessagesShown();
    // Both calls may fail without a message of their own, for instance when there is nothing to
    // change under this id; the text below is for that case.
    const bool ok = restore ? g_music.RestoreItem(db.get(), id) : g_music.DeleteItem(db.get(), id, permanent);
    return ok ? CLI_OK : CliFailUnlessReported(reported, QStringLiteral("No item with the id %1 was changed.").arg(id));
}

int Compact(const CliCommand &self, CliContext &context)
{
    if (context.args.size() != 1)
        return CliUsageError(self);
    std::unique_ptr<CDatabase> db;
    if (!OpenCatalogToChange(context, context.args.at(0), db))
        return CLI_FAILED;
    return CDatabaseEx::CompactCatalog(db.get()) ? CLI_OK : CLI_FAILED;
}

int ImportDemo(const CliCommand &self, CliContext &context)
{
    if (context.args.size() != 2)
        return CliUsageError(self);
    QFile file(context.args.at(1));
    // The data file is opened first, so a wrong name is reported before the catalog is opened for
    // a change.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return CliFail(QStringLiteral("Cannot read %1").arg(file.fileName()));
    std::unique_ptr<CDatabase> db;
    if (!OpenCatalogToChange(context, context.args.at(0), db))
        return CLI_FAILED;
    // One transaction spans the whole file, and Commit is reached only after the last line. A bad
    // line returns early, with the items before it not committed.
    CTransaction transaction(*db);
    QTextStream in(&file);
    for (int lineNumber = 1; !in.atEnd(); ++lineNumber) {
        const QString line = in.readLine().trimmed();
        // The line is already trimmed, so an indented # also starts a remark and a line of blanks
        // counts as empty.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        ParsedItem parsed;
        QString error;
        // Splits the line into words and hands them to the parser that add uses, so a data line
        // has the form of add's arguments after FILE.
        if (!ParseItemFields(SplitWords(line), parsed, &error))
            return CliBadInput(QStringLiteral("%1:%2: %3").arg(file.fileName()).arg(lineNumber).arg(error));
        const int reported = CliMessagesShown();
        if (StoreItem(db.get(), parsed) == -1)
            return CliFailUnlessReported(
                reported, QStringLiteral("%1:%2: the item was not saved").arg(file.fileName()).arg(lineNumber));
    }
    return transaction.Commit() ? CLI_OK : CliFail(db->ErrorText());
}

} // namespace

void RegisterStorageCommands(CliCommandTable &table)
{
    RegisterCommand(table, QStringLiteral("create-template"), QStringLiteral("create-template OUT"), &CreateTemplate);
    RegisterCommand(table, QStringLiteral("new"), QStringLiteral("new FILE"), &NewCatalog);
    RegisterCommand(table, QStringLiteral("info"), QStringLiteral("info FILE"), &Info);
    RegisterCommand(table, QStringLiteral("add"), QStringLiteral("add FILE field=value ... [track=NN|title|length]..."), &AddItem);
    RegisterCommand(table, QStringLiteral("get"), QStringLiteral("get FILE ID"), &Get);
    RegisterCommand(table, QStringLiteral("list"),
        QStringLiteral("list FILE [--recycle] [--order TEXT] [--columns a,b,c] [--where field=value]... "
                       "[--contains field=value]... [--or]"),
        &List);
    // Delete and restore share one function; the small lambdas fix its last argument, as the
    // table's handlers take two.
    RegisterCommand(table, QStringLiteral("delete"), QStringLiteral("delete FILE ID [--permanent]"),
        [](const CliCommand &self, CliContext &context) { return DeleteOrRestore(self, context, false); });
    RegisterCommand(table, QStringLiteral("restore"), QStringLiteral("restore FILE ID"),
        [](const CliCommand &self, CliContext &context) { return DeleteOrRestore(self, context, true); });
    RegisterCommand(table, QStringLiteral("compact"), QStringLiteral("compact FILE"), &Compact);
    RegisterCommand(table, QStringLiteral("import-demo"), QStringLiteral("import-demo FILE DATAFILE"), &ImportDemo);
    // Commands defined in other source files are registered from here, so a caller of this
    // function must not register them again.
    RegisterCheckCommand(table);
    RegisterFillCommand(table);
    RegisterSetCommand(table);
    RegisterPasswdCommand(table);
}
