/*
 * Reads one audio file's tags, length and cover flag into a flat record through TagLib.
 * ReadAudioFile opens the file read only, makes sure there is audio in it, and only then takes the
 * tags from TagLib's property map, whose keys are the same for all formats, so no format needs
 * code of its own here. IsAudioFileName looks at the extension alone, so a name that passes may
 * still be refused by ReadAudioFile.
 */
#include "musicfolder/AudioFile.h"

#include "musicbrainz/CoverArt.h"
#include "musicbrainz/MbFill.h"
#include "musicfolder/EmbeddedCover.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <fileref.h>
#include <tfilestream.h>
#include <tpropertymap.h>

namespace {

QString FromTagLib(const TagLib::String &text)
{
    // The argument true asks for UTF-8, which fromStdString expects. Trimming makes a tag of mere
    // spaces count as empty.
    return QString::fromStdString(text.to8Bit(true)).trimmed();
}

// The first value of the first of these keys that has one.
QString First(const TagLib::PropertyMap &properties, std::initializer_list<const char *> keys)
{
    // The order of the keys is their priority. A key with only blank values is passed over too, so
    // an empty LABEL still lets ORGANIZATION answer.
    for (const char *key : keys) {
        const auto found = properties.find(key);
        if (found == properties.end())
            continue;
        for (const TagLib::String &value : found->second) {
            const QString text = FromTagLib(value);
            if (!text.isEmpty())
                return text;
        }
    }
    return QString();
}

// "3" or "3/12": 3; 0 for none.
qint32 Position(const QString &text)
{
    // Text that is not a number gives 0 from toInt, the same as no tag; a negative number is
    // raised to 0.
    const qint32 position = text.section(QLatin1Char('/'), 0, 0).trimmed().toInt();
    return qMax(position, 0);
}

bool IsSet(const QString &flag)
{
    // compare() returns 0 on a match, so its result counts as true when the flag is not "false":
    // "1" and "yes" are set, "0" and "False" are not.
    return !flag.isEmpty() && flag != QLatin1String("0") && flag.compare(QLatin1String("false"), Qt::CaseInsensitive);
}

// Without a title tag: the file name, less a leading track number ("03 - Song"); that number is
// the track number when no tag gives one.
void TitleFromFileName(AudioFileInfo &info)
{
    // One to three digits, optional spaces and separators, then the title: "07_Intro" gives 7 and
    // "Intro". A name that does not start with a digit becomes the title whole.
    static const QRegularExpression numbered(QStringLiteral("^(\\d{1,3})\\s*[-._)]*\\s*(.+)$"));
    const QString name = QFileInfo(info.path).completeBaseName();
    const QRegularExpressionMatch match = numbered.match(name);
    info.title = match.hasMatch() ? match.captured(2).trimmed() : name;
    if (match.hasMatch() && info.track == 0)
        info.track = match.captured(1).toInt();
}

void ReadTags(const TagLib::PropertyMap &properties, AudioFileInfo &info)
{
    info.title = First(properties, {"TITLE"});
    info.artist = First(properties, {"ARTIST"});
    info.album = First(properties, {"ALBUM"});
    info.albumArtist = First(properties, {"ALBUMARTIST", "ALBUM ARTIST"});
    info.genre = First(properties, {"GENRE"});
    info.label = First(properties, {"LABEL", "ORGANIZATION", "PUBLISHER"});
    info.catalogNumber = First(properties, {"CATALOGNUMBER"});
    info.barcode = First(properties, {"BARCODE", "UPC"});
    info.mbid = First(properties, {"MUSICBRAINZ_ALBUMID"});
    info.lyrics = First(properties, {"LYRICS", "UNSYNCEDLYRICS"});
    info.year = ReleaseYear(First(properties, {"DATE", "YEAR", "ORIGINALDATE"}));
    info.track = Position(First(properties, {"TRACKNUMBER"}));
    info.disc = Position(First(properties, {"DISCNUMBER"}));
    info.compilation = IsSet(First(properties, {"COMPILATION"}));
    // Has to come after the track tag is read, since the number in the file name is used only
    // while info.track is 0.
    if (info.title.isEmpty())
        TitleFromFileName(info);
}

} // namespace

bool IsAudioFileName(const QString &fileName)
{
    // Built once, on the first call, in lower case to match the lowered extension below.
    static const QSet<QString> extensions = [] {
        QSet<QString> names;
        for (const TagLib::String &extension : TagLib::FileRef::defaultFileExtensions())
            names.insert(FromTagLib(extension).toLower());
        return names;
    }();
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Above 0 rather than at least 0, so that a name that is nothing but an extension, such as
    // ".mp3", does not pass.
    return dot > 0 && extensions.contains(fileName.mid(dot + 1).toLower());
}

bool ReadAudioFile(const QString &path, AudioFileInfo &info, QString &reason)
{
    info = AudioFileInfo();
    info.path = path;
    TagLib::FileStream stream(QFile::encodeName(path).constData(), true);
    if (!stream.isOpen()) {
        // The TagLib stream gives no reason for its failure, so the same path is opened through Qt
        // just to get the system's error text.
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        reason = QStringLiteral("cannot be read: %1").arg(file.errorString());
        return false;
    }
    // FileRef does not own the stream. Declared after it, ref is destroyed first and never points
    // to a closed stream.
    const TagLib::FileRef ref(&stream, true, TagLib::AudioProperties::Average);
    // A file with a known name may still hold no audio stream TagLib can find.
    if (ref.isNull() || !ref.audioProperties() || ref.audioProperties()->sampleRate() <= 0) {
        reason = QStringLiteral("not an audio file");
        return false;
    }
    ReadTags(ref.file()->properties(), info);
    info.lengthMs = qMax(0, ref.audioProperties()->lengthInMilliseconds());
    // The first bytes tell the image format; the picture itself is read again when it is copied.
    info.hasFrontCover = !ImageFormatOf(EmbeddedFrontCover(ref.file(), 32)).isEmpty();
    return true;
}
