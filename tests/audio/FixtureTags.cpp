// Tagging the fixtures through TagLib, each format with its own picture kind.
#include "AudioFixtures.h"

#include <QFile>

#include <aifffile.h>
#include <attachedpictureframe.h>
#include <fileref.h>
#include <flacfile.h>
#include <flacpicture.h>
#include <id3v1tag.h>
#include <id3v2tag.h>
#include <mp4file.h>
#include <mpegfile.h>
#include <opusfile.h>
#include <textidentificationframe.h>
#include <tpropertymap.h>
#include <vorbisfile.h>
#include <wavfile.h>
#include <xiphcomment.h>

namespace AudioFixtures {
namespace {

// Opens an existing audio file through TagLib and fills it with the wanted tags, whatever the
// format. The text fields go in first, as one property map that TagLib translates for each format;
// the ID3 album id, the cover and the choice of ID3 version are then handled in steps of their
// own. These steps change tags in memory, and the disk is written by the one save at the end.
TagLib::String T(const QString &text)
{
    // The encoding is named because TagLib takes plain char data as Latin-1 by default, which
    // would garble anything beyond ASCII.
    return TagLib::String(text.toUtf8().constData(), TagLib::String::UTF8);
}

TagLib::PropertyMap Properties(const Tags &tags)
{
    const std::pair<const char *, const QString *> fields[] = {
        {"TITLE", &tags.title},          {"ARTIST", &tags.artist},
        {"ALBUM", &tags.album},          {"ALBUMARTIST", &tags.albumArtist},
        {"DATE", &tags.date},            {"GENRE", &tags.genre},
        {"TRACKNUMBER", &tags.track},    {"DISCNUMBER", &tags.disc},
        {"LABEL", &tags.label},          {"CATALOGNUMBER", &tags.catalogNumber},
        {"BARCODE", &tags.barcode},      {"MUSICBRAINZ_ALBUMID", &tags.mbid},
        {"LYRICS", &tags.lyrics},
    };
    TagLib::PropertyMap map;
    for (const auto &[key, value] : fields) {
        // An empty field leaves its key out altogether, so no empty tag is asked for; a track of
        // "3/12" goes in whole under TRACKNUMBER.
        if (!value->isEmpty())
            map.insert(key, TagLib::StringList(T(*value)));
    }
    if (tags.compilation)
        map.insert("COMPILATION", TagLib::StringList("1"));
    return map;
}

TagLib::ByteVector Bytes(const QByteArray &bytes)
{
    // The length is passed along because image data can hold zero bytes, at which a plain C string
    // would end.
    return TagLib::ByteVector(bytes.constData(), unsigned(bytes.size()));
}

// The caller must add the frame to a tag, which then owns and deletes it.
TagLib::ID3v2::AttachedPictureFrame *Apic(const Tags &tags)
{
    auto *frame = new TagLib::ID3v2::AttachedPictureFrame;
    frame->setMimeType("image/png");
    frame->setType(tags.coverNotFront ? TagLib::ID3v2::AttachedPictureFrame::Other
                                      : TagLib::ID3v2::AttachedPictureFrame::FrontCover);
    frame->setPicture(Bytes(tags.frontCover));
    return frame;
}

TagLib::FLAC::Picture *FlacPicture(const Tags &tags)
{
    auto *picture = new TagLib::FLAC::Picture;
    picture->setMimeType("image/png");
    picture->setType(tags.coverNotFront ? TagLib::FLAC::Picture::Other : TagLib::FLAC::Picture::FrontCover);
    picture->setData(Bytes(tags.frontCover));
    return picture;
}

// Gives the ID3v2 tag of the kinds that carry one, and null for FLAC, Ogg and MP4, which sends
// AddCover on to their own picture calls. The true for MPEG creates the tag when the file has none
// yet.
TagLib::ID3v2::Tag *Id3v2Of(TagLib::File *file)
{
    if (auto *mpeg = dynamic_cast<TagLib::MPEG::File *>(file))
        return mpeg->ID3v2Tag(true);
    if (auto *wav = dynamic_cast<TagLib::RIFF::WAV::File *>(file))
        return wav->ID3v2Tag();
    if (auto *aiff = dynamic_cast<TagLib::RIFF::AIFF::File *>(file))
        return aiff->tag();
    return nullptr;
}

// The album id as the common tagger writes it in ID3, in its own spelling of the description.
void SetId3AlbumId(TagLib::ID3v2::Tag *id3, const QString &mbid)
{
    using TagLib::ID3v2::UserTextIdentificationFrame;
    // Removed first so that the id does not end up in two frames with differently spelled
    // descriptions.
    if (UserTextIdentificationFrame *old = UserTextIdentificationFrame::find(id3, "MUSICBRAINZ ALBUM ID"))
        id3->removeFrame(old);
    auto *frame = new UserTextIdentificationFrame(TagLib::String::UTF8);
    frame->setDescription("MusicBrainz Album Id");
    frame->setText(T(mbid));
    id3->addFrame(frame);
}

void AddCover(TagLib::File *file, const Tags &tags)
{
    if (TagLib::ID3v2::Tag *id3 = Id3v2Of(file))
        id3->addFrame(Apic(tags));
    else if (auto *flac = dynamic_cast<TagLib::FLAC::File *>(file))
        flac->addPicture(FlacPicture(tags));
    else if (auto *vorbis = dynamic_cast<TagLib::Ogg::Vorbis::File *>(file))
        vorbis->tag()->addPicture(FlacPicture(tags));
    else if (auto *opus = dynamic_cast<TagLib::Ogg::Opus::File *>(file))
        opus->tag()->addPicture(FlacPicture(tags));
    else if (auto *mp4 = dynamic_cast<TagLib::MP4::File *>(file)) {
        TagLib::MP4::CoverArtList covers;
        covers.append(TagLib::MP4::CoverArt(TagLib::MP4::CoverArt::PNG, Bytes(tags.frontCover)));
        // MP4 cover art has no front or other type, so coverNotFront makes no difference here.
        mp4->tag()->setItem("covr", covers);
    }
}

bool SaveMpeg(TagLib::MPEG::File &file, const Tags &tags)
{
    // The fields are set again on the ID3v1 tag, because StripOthers drops the ID3v2 tag that the
    // earlier steps filled. Cover, album id and whatever else ID3v1 has no room for are lost with
    // it.
    if (tags.id3Version == 1) {
        file.ID3v1Tag(true)->setProperties(Properties(tags));
        return file.save(TagLib::MPEG::File::ID3v1, TagLib::File::StripOthers);
    }
    return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers,
                     tags.id3Version == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4);
}

} // namespace

bool WriteTags(const QString &path, const Tags &tags)
{
    TagLib::FileRef ref(QFile::encodeName(path).constData());
    if (ref.isNull())
        return false;
    TagLib::File *file = ref.file();
    // Has to come before the album id and the cover, since it replaces the text properties as a
    // whole and could drop an id frame added earlier.
    file->setProperties(Properties(tags));
    if (TagLib::ID3v2::Tag *id3 = Id3v2Of(file); id3 && !tags.mbid.isEmpty())
        SetId3AlbumId(id3, tags.mbid);
    if (!tags.frontCover.isEmpty())
        AddCover(file, tags);
    if (auto *mpeg = dynamic_cast<TagLib::MPEG::File *>(file))
        return SaveMpeg(*mpeg, tags);
    return file->save();
}

} // namespace AudioFixtures
