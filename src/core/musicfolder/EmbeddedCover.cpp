/*
 * Finds the front cover inside an audio file and returns its raw bytes, or nothing.
 * EmbeddedFrontCover tells the formats apart by dynamic casts, and the first branch that matches
 * is final: when its helper finds no cover, no other kind of tag is tried. The helpers work on
 * tags and pictures that TagLib's file object owns, and what they return is a copy made by Bytes,
 * so the result outlives the file.
 */
#include "musicfolder/EmbeddedCover.h"

#include <QFile>

#include <aifffile.h>
#include <apefile.h>
#include <apetag.h>
#include <asffile.h>
#include <attachedpictureframe.h>
#include <fileref.h>
#include <flacfile.h>
#include <id3v2tag.h>
#include <mp4file.h>
#include <mpcfile.h>
#include <mpegfile.h>
#include <tfilestream.h>
#include <trueaudiofile.h>
#include <wavfile.h>
#include <wavpackfile.h>
#include <xiphcomment.h>

namespace {

// The copy runs from offset to the end, or for maxBytes if that is less; a negative maxBytes sets
// no limit. Of 100 bytes from offset 10, a limit of 32 gives 32 and none gives 90.
QByteArray Bytes(const TagLib::ByteVector &data, qsizetype offset, qsizetype maxBytes)
{
    const qsizetype available = qMax<qsizetype>(0, qsizetype(data.size()) - offset);
    const qsizetype size = maxBytes < 0 ? available : qMin(available, maxBytes);
    return QByteArray(data.data() + offset, size);
}

TagLib::ID3v2::Tag *Id3v2Of(TagLib::File *file)
{
    // TagLib can hand out a tag object even when the file holds no such tag, hence the question
    // first. Null sends EmbeddedFrontCover on to its next branch.
    if (auto *mpeg = dynamic_cast<TagLib::MPEG::File *>(file))
        return mpeg->hasID3v2Tag() ? mpeg->ID3v2Tag() : nullptr;
    if (auto *wav = dynamic_cast<TagLib::RIFF::WAV::File *>(file))
        return wav->hasID3v2Tag() ? wav->ID3v2Tag() : nullptr;
    // TagLib's AIFF class has ID3v2 as its only tag, so tag() already returns that type.
    if (auto *aiff = dynamic_cast<TagLib::RIFF::AIFF::File *>(file))
        return aiff->hasID3v2Tag() ? aiff->tag() : nullptr;
    if (auto *tta = dynamic_cast<TagLib::TrueAudio::File *>(file))
        return tta->hasID3v2Tag() ? tta->ID3v2Tag() : nullptr;
    return nullptr;
}

TagLib::APE::Tag *ApeOf(TagLib::File *file)
{
    // The same pattern as Id3v2Of, for the formats whose covers are looked up in an APE tag.
    if (auto *mpc = dynamic_cast<TagLib::MPC::File *>(file))
        return mpc->hasAPETag() ? mpc->APETag() : nullptr;
    if (auto *wavPack = dynamic_cast<TagLib::WavPack::File *>(file))
        return wavPack->hasAPETag() ? wavPack->APETag() : nullptr;
    if (auto *ape = dynamic_cast<TagLib::APE::File *>(file))
        return ape->hasAPETag() ? ape->APETag() : nullptr;
    return nullptr;
}

QByteArray FromId3v2(TagLib::ID3v2::Tag *tag, qsizetype maxBytes)
{
    using TagLib::ID3v2::AttachedPictureFrame;
    for (TagLib::ID3v2::Frame *frame : tag->frameList("APIC")) {
        // TagLib may represent a frame it cannot parse by another class; the cast then gives null
        // and the frame is skipped. Pictures of other types, such as a back cover, are passed
        // over.
        const auto *picture = dynamic_cast<AttachedPictureFrame *>(frame);
        if (picture && picture->type() == AttachedPictureFrame::FrontCover)
            return Bytes(picture->picture(), 0, maxBytes);
    }
    return QByteArray();
}

// Serves FLAC files and Ogg comments alike, since TagLib gives both as lists of the same picture
// class.
QByteArray FromFlacPictures(const TagLib::List<TagLib::FLAC::Picture *> &pictures, qsizetype maxBytes)
{
    for (const TagLib::FLAC::Picture *picture : pictures) {
        if (picture->type() == TagLib::FLAC::Picture::FrontCover)
            return Bytes(picture->data(), 0, maxBytes);
    }
    return QByteArray();
}

QByteArray FromMp4(TagLib::MP4::Tag *tag, qsizetype maxBytes)
{
    if (!tag || !tag->contains("covr"))
        return QByteArray();
    // MP4 covers carry no picture type, so the first in the list is taken as the front one.
    const TagLib::MP4::CoverArtList covers = tag->item("covr").toCoverArtList();
    return covers.isEmpty() ? QByteArray() : Bytes(covers.front().data(), 0, maxBytes);
}

QByteArray FromAsf(TagLib::ASF::Tag *tag, qsizetype maxBytes)
{
    if (!tag || !tag->contains("WM/Picture"))
        return QByteArray();
    for (const TagLib::ASF::Attribute &attribute : tag->attribute("WM/Picture")) {
        // An attribute that holds no picture converts to an invalid one, so validity is tested
        // before the type.
        const TagLib::ASF::Picture picture = attribute.toPicture();
        if (picture.isValid() && picture.type() == TagLib::ASF::Picture::FrontCover)
            return Bytes(picture.picture(), 0, maxBytes);
    }
    return QByteArray();
}

// The item holds a file name, a zero byte, then the image.
QByteArray FromApe(TagLib::APE::Tag *tag, qsizetype maxBytes)
{
    const TagLib::APE::ItemListMap &items = tag->itemListMap();
    // TagLib keeps the keys of this map in upper case, so the search finds the item however the
    // file spells it.
    const auto found = items.find("COVER ART (FRONT)");
    if (found == items.end())
        return QByteArray();
    const TagLib::ByteVector data = found->second.binaryData();
    // With the name "a.jpg" the zero byte is at 5 and the image starts at 6. Without a zero byte
    // find() gives -1 and there is no cover.
    const int nameEnd = data.find('\0');
    return nameEnd < 0 ? QByteArray() : Bytes(data, nameEnd + 1, maxBytes);
}

} // namespace

QByteArray EmbeddedFrontCover(TagLib::File *file, qsizetype maxBytes)
{
    if (!file)
        return QByteArray();
    // The helper knows only MP3, WAV, AIFF and TrueAudio, so a FLAC file that also has an ID3v2
    // tag still goes to its FLAC pictures below.
    if (TagLib::ID3v2::Tag *id3 = Id3v2Of(file))
        return FromId3v2(id3, maxBytes);
    if (auto *flac = dynamic_cast<TagLib::FLAC::File *>(file))
        return FromFlacPictures(flac->pictureList(), maxBytes);
    // Asks for the class of the tag, not of the file, so one test covers the Ogg formats whose tag
    // is a Xiph comment.
    if (auto *xiph = dynamic_cast<TagLib::Ogg::XiphComment *>(file->tag()))
        return FromFlacPictures(xiph->pictureList(), maxBytes);
    if (auto *mp4 = dynamic_cast<TagLib::MP4::File *>(file))
        return FromMp4(mp4->tag(), maxBytes);
    if (auto *asf = dynamic_cast<TagLib::ASF::File *>(file))
        return FromAsf(asf->tag(), maxBytes);
    if (TagLib::APE::Tag *ape = ApeOf(file))
        return FromApe(ape, maxBytes);
    return QByteArray();
}

QByteArray ReadEmbeddedFrontCover(const QString &path)
{
    TagLib::FileStream stream(QFile::encodeName(path).constData(), true);
    if (!stream.isOpen())
        return QByteArray();
    // The false skips the audio properties, which the picture does not need. The file may be null
    // for an unknown format; EmbeddedFrontCover answers that with an empty array.
    const TagLib::FileRef ref(&stream, false);
    return EmbeddedFrontCover(ref.file());
}
