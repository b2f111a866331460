// Feeds arbitrary reply bytes to the CDDB reply parsers, decoded both ways a server's text can come.
#include "cdlookup/CddbText.h"
#include "cdlookup/FreedbQuery.h"
#include "cdlookup/FreedbRecord.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const int proto : {5, 6}) {
        const QString body = Cddb::DecodeReply(bytes, proto);
        CFreedbRecord record;
        if (ParseRecord(body, record) && record.trackTitles.size() != record.trackExtendedData.size())
            __builtin_trap(); // a complete record always pairs titles with extended data
        CFreedbMatchArray matches;
        if (ParseQueryReply(body, matches) != !matches.isEmpty())
            __builtin_trap();
    }
    return 0;
}
