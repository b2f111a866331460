/*
 * Builds small audio files in memory for tests and writes them to disk, in seven formats with a
 * chosen length in seconds. WriteSilence picks the builder for the kind, and WriteTagged adds tags
 * to the finished file. The builders append numbers with Le or Be, depending on the format's byte
 * order, and wrap the parts with Chunk, OggPage or Box, which add the sizes. Apart from WAV, the
 * length is stated in headers or page positions and not backed by that much audio, so the files
 * stay tiny.
 */
#include "AudioFixtures.h"

#include <QFile>
#include <QtEndian>

namespace AudioFixtures {
namespace {

// The sample rate of the formats other than WAV and Opus, which use 1,000 and 48,000.
constexpr quint32 kRate = 44100;

// Appends the low bytes first: 1000 in 2 bytes gives E8 03. At most 4 bytes may be asked for,
// since a 32-bit value cannot be shifted further; OggPage splits its 64-bit position for that
// reason.
void Le(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// Appends the high bytes first and takes up to 8 bytes; bits above the requested width are
// dropped.
void Be(QByteArray &out, quint64 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// Wraps a body as a RIFF or AIFF chunk. The padding byte that keeps chunks at even offsets is not
// counted in the size: a 3-byte body states 3 but takes 12 bytes with its header.
QByteArray Chunk(const char *id, const QByteArray &body, bool bigEndian)
{
    QByteArray out(id, 4);
    if (bigEndian)
        Be(out, quint32(body.size()), 4);
    else
        Le(out, quint32(body.size()), 4);
    out += body;
    if (body.size() % 2)
        out.append('\0');
    return out;
}

// 8-bit mono PCM at 1,000 samples a second.
QByteArray Wav(int seconds)
{
    QByteArray format;
    // The fields are PCM, one channel, sample rate, bytes a second, bytes per frame and bits per
    // sample. One 8-bit channel makes the two rates equal.
    Le(format, 1, 2);
    Le(format, 1, 2);
    Le(format, 1000, 4);
    Le(format, 1000, 4);
    Le(format, 1, 2);
    Le(format, 8, 2);
    // Samples of 8 bits are unsigned, so silence is the midpoint 0x80 and not 0. Three seconds
    // give 3,000 data bytes.
    const QByteArray body = QByteArray("WAVE") + Chunk("fmt ", format, false)
                            + Chunk("data", QByteArray(seconds * 1000, char(0x80)), false);
    return Chunk("RIFF", body, false);
}

QByteArray Aiff(int seconds)
{
    QByteArray common;
    Be(common, 1, 2);
    // The number of sample frames sets the length: 3 seconds give 132,300, though the sound chunk
    // holds just four bytes of samples.
    Be(common, quint64(seconds) * kRate, 4);
    Be(common, 16, 2);
    common += QByteArray::fromHex("400EAC44000000000000"); // 44100 as an 80-bit float
    QByteArray sound;
    // Offset and block size of the sound chunk, both 0.
    Be(sound, 0, 8);
    sound += QByteArray(4, '\0');
    return Chunk("FORM", QByteArray("AIFF") + Chunk("COMM", common, true) + Chunk("SSND", sound, true), true);
}

// MPEG-1 layer III frames, mono, 128 kbit/s; the first frame's Xing header gives the frame count.
QByteArray Mp3(int seconds)
{
    // 144 * 128000 / 44100 is 417.96; a frame without padding drops the fraction.
    const int frameSize = 417;
    // A frame holds 1,152 samples. For 3 seconds, 132300 / 1152 gives 114, and the added frame
    // covers the rest: 115 frames last about 3.004 seconds.
    const quint32 frames = quint32(seconds) * kRate / 1152 + 1;
    QByteArray out;
    for (int i = 0; i < 3; ++i) {
        QByteArray frame = QByteArray::fromHex("FFFB90C0");
        frame += QByteArray(17, '\0'); // side information
        if (i == 0) {
            frame += "Xing";
            // The flags say that two fields follow: the frame count and the byte count.
            Be(frame, 3, 4);
            Be(frame, frames, 4);
            Be(frame, quint64(frames) * frameSize, 4);
        }
        // Fills the frame with zeros to its full size, so the next header starts where a parser
        // expects it.
        frame.resize(frameSize, '\0');
        out += frame;
    }
    return out;
}

QByteArray Flac(int seconds)
{
    QByteArray info;
    // Smallest and largest block size, followed by the smallest and largest frame size, where 0
    // means unknown.
    Be(info, 4096, 2);
    Be(info, 4096, 2);
    Be(info, 0, 3);
    Be(info, 0, 3);
    // 20 bits rate, 3 bits channels - 1, 5 bits bits per sample - 1, 36 bits samples.
    const quint64 samples = quint64(seconds) * kRate;
    // The shifts follow from the widths: 36 bits of samples, then 5, then 3, then the rate on top.
    // The values 1 and 15 are stored minus one and mean stereo and 16 bits.
    Be(info, (quint64(kRate) << 44) | (quint64(1) << 41) | (quint64(15) << 36) | samples, 8);
    info += QByteArray(16, '\0'); // MD5 unknown
    QByteArray out("fLaC");
    out.append(char(0x80)); // the last block, STREAMINFO
    Be(out, quint32(info.size()), 3);
    // Ends with the start of a frame header, with no audio after it.
    return out + info + QByteArray::fromHex("FFF8");
}

// Ogg's checksum takes the high bit first, starts at 0 and has no final inversion, so the common
// zlib CRC-32 would give another result.
quint32 OggCrc(const QByteArray &page)
{
    quint32 crc = 0;
    for (const char byte : page) {
        crc ^= quint32(quint8(byte)) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// One Ogg page holding whole packets (each under 255 bytes).
QByteArray OggPage(const QList<QByteArray> &packets, quint8 flags, quint64 granule, quint32 sequence)
{
    QByteArray page("OggS");
    page.append('\0');
    page.append(char(flags));
    Le(page, quint32(granule), 4);
    Le(page, quint32(granule >> 32), 4);
    Le(page, 0x43A1, 4); // stream serial number
    Le(page, sequence, 4);
    // Holds the checksum's place: it has to be 0 while OggCrc runs and is overwritten at offset 22
    // afterwards.
    Le(page, 0, 4);
    page.append(char(packets.size()));
    // One length byte per packet is enough because a value below 255 ends the packet; 255 would
    // mean that it goes on.
    for (const QByteArray &packet : packets)
        page.append(char(packet.size()));
    for (const QByteArray &packet : packets)
        page += packet;
    const quint32 crc = OggCrc(page);
    qToLittleEndian(crc, page.data() + 22);
    return page;
}

QByteArray OggVorbis(int seconds)
{
    QByteArray identification("\x01vorbis", 7);
    Le(identification, 0, 4);
    identification.append(char(1));
    Le(identification, kRate, 4);
    Le(identification, 0, 4);
    Le(identification, 96000, 4);
    Le(identification, 0, 4);
    identification.append(char(0xB8)); // block sizes 256 and 2048
    identification.append(char(1));
    QByteArray comment("\x03vorbis", 7);
    Le(comment, 0, 4);
    Le(comment, 0, 4);
    comment.append(char(1));
    const QByteArray setup = QByteArray("\x05vorbis", 7) + QByteArray(8, '\0');
    // The first page is flagged as the start of the stream and holds the identification alone, the
    // last one as its end. The last position counts samples and so sets the length: 132,300 for 3
    // seconds.
    return OggPage({identification}, 0x02, 0, 0) + OggPage({comment, setup}, 0, 0, 1)
           + OggPage({QByteArray(1, '\0')}, 0x04, quint64(seconds) * kRate, 2);
}

QByteArray Opus(int seconds)
{
    const quint32 preSkip = 312;
    QByteArray head("OpusHead");
    head.append(char(1));
    head.append(char(1));
    Le(head, preSkip, 2);
    Le(head, 48000, 4);
    Le(head, 0, 2);
    head.append('\0');
    QByteArray tags("OpusTags");
    Le(tags, 0, 4);
    Le(tags, 0, 4);
    // Opus positions count at 48 kHz and include the pre-skip, which a reader subtracts again: 3
    // seconds give 144000 + 312 = 144312.
    return OggPage({head}, 0x02, 0, 0) + OggPage({tags}, 0, 0, 1)
           + OggPage({QByteArray(1, '\0')}, 0x04, quint64(seconds) * 48000 + preSkip, 2);
}

// The size counts the 8 header bytes too, so a 4-byte body states 12. Inner boxes must be complete
// before the outer one is built, as its size comes from the body.
QByteArray Box(const char *type, const QByteArray &body)
{
    QByteArray out;
    Be(out, quint32(body.size() + 8), 4);
    return out + QByteArray(type, 4) + body;
}

// Adds version 0 and empty flags. Boxes that need flags, such as tkhd, go through Box and bring
// these four bytes themselves.
QByteArray FullBox(const char *type, const QByteArray &body)
{
    return Box(type, QByteArray(4, '\0') + body);
}

// The identity matrix: 0x10000 is 1.0 with 16 fraction bits, and the last element is 1.0 with 30.
QByteArray Matrix()
{
    QByteArray matrix;
    for (const quint32 value : {0x10000u, 0u, 0u, 0u, 0x10000u, 0u, 0u, 0u, 0x40000000u})
        Be(matrix, value, 4);
    return matrix;
}

// AAC-LC in an MP4 container: the boxes TagLib reads the length and format from, no samples.
QByteArray M4a(int seconds)
{
    const quint32 millis = quint32(seconds) * 1000;
    QByteArray mvhd;
    Be(mvhd, 0, 8);
    // Sets 1,000 units a second for the movie, so its duration is in milliseconds; the track
    // header uses the same unit.
    Be(mvhd, 1000, 4);
    Be(mvhd, millis, 4);
    Be(mvhd, 0x10000, 4);
    Be(mvhd, 0x100, 2);
    mvhd += QByteArray(10, '\0') + Matrix() + QByteArray(24, '\0');
    // The next free track number, as the only track below is number 1.
    Be(mvhd, 2, 4);
    QByteArray tkhd;
    Be(tkhd, 0, 8);
    Be(tkhd, 1, 4);
    Be(tkhd, 0, 4);
    Be(tkhd, millis, 4);
    tkhd += QByteArray(12, '\0');
    Be(tkhd, 0x100, 2);
    tkhd += QByteArray(2, '\0') + Matrix() + QByteArray(8, '\0');
    QByteArray mdhd;
    Be(mdhd, 0, 8);
    Be(mdhd, kRate, 4);
    // The media has its own time unit, the sample rate: 3 seconds are 3,000 in the movie header
    // but 132,300 here.
    Be(mdhd, quint64(seconds) * kRate, 4);
    Be(mdhd, 0x55C4, 2); // "und"
    Be(mdhd, 0, 2);
    const QByteArray hdlr = FullBox("hdlr", QByteArray(4, '\0') + "soun" + QByteArray(13, '\0'));
    // ES descriptor > decoder config (AAC, 96 kbit/s) > AAC-LC 44.1 kHz stereo, then SL config.
    const QByteArray esds =
        FullBox("esds", QByteArray::fromHex("0319000000" "041140150000000001770000017700" "05021210" "060102"));
    QByteArray mp4a(6, '\0');
    // Refers to the first entry of the data reference box, the single "url " entry built below.
    Be(mp4a, 1, 2);
    mp4a += QByteArray(8, '\0');
    Be(mp4a, 2, 2);
    Be(mp4a, 16, 2);
    Be(mp4a, 0, 4);
    // The rate is stored with 16 fraction bits, hence the shift.
    Be(mp4a, quint64(kRate) << 16, 4);
    mp4a += esds;
    QByteArray stsd;
    Be(stsd, 1, 4);
    stsd += Box("mp4a", mp4a);
    // An entry count of 0: the sample tables are present but list no samples.
    const QByteArray noEntries(4, '\0');
    const QByteArray stbl = Box("stbl", FullBox("stsd", stsd) + FullBox("stts", noEntries) + FullBox("stsc", noEntries)
                                            + FullBox("stsz", QByteArray(8, '\0')) + FullBox("stco", noEntries));
    QByteArray dref;
    Be(dref, 1, 4);
    // Flag 1 says that the media data is in this same file, so no location follows.
    dref += Box("url ", QByteArray::fromHex("00000001"));
    const QByteArray minf = Box("minf", FullBox("smhd", QByteArray(4, '\0')) + Box("dinf", FullBox("dref", dref)) + stbl);
    // Flags 7 mark the track as enabled and used in both movie and preview.
    const QByteArray trak = Box("trak", Box("tkhd", QByteArray::fromHex("00000007") + tkhd)
                                            + Box("mdia", FullBox("mdhd", mdhd) + hdlr + minf));
    QByteArray ftyp("M4A ");
    Be(ftyp, 0, 4);
    ftyp += "M4A mp42isom";
    return Box("ftyp", ftyp) + Box("moov", FullBox("mvhd", mvhd) + trak) + Box("mdat", QByteArray(8, '\0'));
}

} // namespace

// The extension comes without a dot; a value outside the list gives an empty string.
QString Extension(Kind kind)
{
    switch (kind) {
    case Kind::Wav: return QStringLiteral("wav");
    case Kind::Aiff: return QStringLiteral("aiff");
    case Kind::Mp3: return QStringLiteral("mp3");
    case Kind::Flac: return QStringLiteral("flac");
    case Kind::OggVorbis: return QStringLiteral("ogg");
    case Kind::Opus: return QStringLiteral("opus");
    case Kind::M4a: return QStringLiteral("m4a");
    }
    return QString();
}

bool WriteSilence(const QString &path, Kind kind, int seconds)
{
    QByteArray bytes;
    switch (kind) {
    case Kind::Wav: bytes = Wav(seconds); break;
    case Kind::Aiff: bytes = Aiff(seconds); break;
    case Kind::Mp3: bytes = Mp3(seconds); break;
    case Kind::Flac: bytes = Flac(seconds); break;
    case Kind::OggVorbis: bytes = OggVorbis(seconds); break;
    case Kind::Opus: bytes = Opus(seconds); break;
    case Kind::M4a: bytes = M4a(seconds); break;
    }
    QFile file(path);
    // Writes are buffered, so flush is checked as well; a short write also counts as failure. An
    // existing file is replaced.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

bool WriteTagged(const QString &path, Kind kind, int seconds, const Tags &tags)
{
    // The tags go into a file that must already exist, so they are not tried when writing the
    // audio failed.
    return WriteSilence(path, kind, seconds) && WriteTags(path, tags);
}

QByteArray TinyPng()
{
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==");
}

} // namespace AudioFixtures
