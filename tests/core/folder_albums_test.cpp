// Tagged audio files as posts: the albums they make, and every format's fields and length.
#include "Utf8.h"
#include "MusicFolder.h"
#include "QStringPrinter.h"
#include "TempCatalog.h"

#include <gtest/gtest.h>

using AudioFixtures::Kind;
using AudioFixtures::Tags;
using TestSupport::CMusicFolder;
using TestSupport::CTempCatalog;
using TestSupport::PlanFolder;
using TestSupport::PostLines;
using TestSupport::TrackTags;

namespace {

using TestSupport::S;

// Takes the tags by value, so the caller's set stays as it was and the flagged copy can be used
// directly in the tables below.
Tags Compilation(Tags tags)
{
    tags.compilation = true;
    return tags;
}

// The files are listed in the order they are added, which some cases mix up on purpose. A line in
// posts reads "Artist - Album: number title", with the track's artist in brackets where it differs
// from the post's.
struct GroupingCase
{
    const char *name;
    std::vector<std::pair<const char *, Tags>> files;
    QStringList posts;
};

} // namespace

// Shows how files are gathered into posts. The compilation flag comes before the album artist, and
// the album artist before the track artists. Without either, tracks by different artists in one
// folder become "Various Artists", but the same title by two artists in two folders stays two
// posts. In the disc case, track 1 of disc 2 becomes number 3, because disc 1 already holds two
// tracks.
TEST(FolderAlbums, FilesMakeOnePostPerAlbum)
{
    const GroupingCase cases[] = {
        {"album artist present",
         {{"Alb/1.flac", TrackTags("One", "Guest", "Alb", "Band", "1")}, {"Alb/2.flac", TrackTags("Two", "Band", "Alb", "Band", "2")}},
         {S("Band - Alb: 1 One (Guest), 2 Two")}},
        {"album artist absent",
         {{"R/b.mp3", TrackTags("Bee", "Solo", "Record", "", "2/9")}, {"R/a.mp3", TrackTags("Ay", "Solo", "Record", "", "1/9")}},
         {S("Solo - Record: 1 Ay, 2 Bee")}},
        {"compilation flag, across folders",
         {{"H/1/x.ogg", Compilation(TrackTags("Ex", "Pia", "Hits", "", "1"))},
          {"H/2/y.ogg", Compilation(TrackTags("Why", "Quo", "Hits", "", "2"))}},
         {S("Various Artists - Hits: 1 Ex (Pia), 2 Why (Quo)")}},
        {"compilation flag beats an album artist",
         {{"C/1.m4a", Compilation(TrackTags("Ex", "Pia", "Mix", "DJ Set", "1"))}},
         {S("Various Artists - Mix: 1 Ex (Pia)")}},
        {"several artists and no album artist in one folder",
         {{"V/1.opus", TrackTags("Ex", "Pia", "Sampler", "", "1")}, {"V/2.opus", TrackTags("Why", "Quo", "Sampler", "", "2")}},
         {S("Various Artists - Sampler: 1 Ex (Pia), 2 Why (Quo)")}},
        {"two discs in disc folders, numbered on",
         {{"D/CD2/1.mp3", TrackTags("Third", "Duo", "Double", "", "1", "2/2")},
          {"D/CD1/2.mp3", TrackTags("Second", "Duo", "Double", "", "2", "1/2")},
          {"D/CD1/1.mp3", TrackTags("First", "Duo", "Double", "", "1", "1/2")}},
         {S("Duo - Double: 1 First, 2 Second, 3 Third")}},
        {"no album tag: one post per folder, titles from the tags or the file names",
         {{"Loose Songs/02 - Second Song.wav", TrackTags("", "Zed", "")}, {"Loose Songs/b.wav", TrackTags("Tagged", "Zed", "", "", "1")}},
         {S("Zed - Loose Songs: 1 Tagged, 2 Second Song")}},
        {"the same title by two artists",
         {{"A/1.flac", TrackTags("Ex", "Amy", "Greatest Hits", "", "1")}, {"B/1.flac", TrackTags("Why", "Ben", "Greatest Hits", "", "1")}},
         {S("Amy - Greatest Hits: 1 Ex"), S("Ben - Greatest Hits: 1 Why")}},
        {"the album artist on some tracks only",
         {{"M/1.flac", TrackTags("Ex", "Kai", "Mixed", "Kai", "1")}, {"M/2.flac", TrackTags("Why", "Kai", "Mixed", "", "2")},
          {"M/3.flac", TrackTags("Zed", "Guest", "Mixed", "", "3")}},
         {S("Kai - Mixed: 1 Ex, 2 Why, 3 Zed (Guest)")}},
        {"two album artists, one title, one folder",
         {{"F/1.flac", TrackTags("Ex", "Amy", "Hits", "Amy", "1")}, {"F/2.flac", TrackTags("Why", "Ben", "Hits", "Ben", "1")}},
         {S("Amy - Hits: 1 Ex"), S("Ben - Hits: 1 Why")}},
        {"names compare ignoring case",
         {{"E/1.flac", TrackTags("Ex", "ÅSA", "Ör", "", "1")}, {"E/2.flac", TrackTags("Why", "åsa", "ör", "", "2")}},
         {S("ÅSA - Ör: 1 Ex, 2 Why")}},
    };
    for (const GroupingCase &test : cases) {
        SCOPED_TRACE(test.name);
        CTempCatalog catalog;
        CMusicFolder folder;
        // The audio format follows from the file name's ending, and a name that matches none of
        // the endings is written as FLAC. Each file lasts 2 seconds, as length plays no part in
        // the grouping.
        for (const auto &[path, tags] : test.files)
            folder.Add(S(path), QString::fromLatin1(path).endsWith(S(".wav")) ? Kind::Wav
                               : QString::fromLatin1(path).endsWith(S(".mp3")) ? Kind::Mp3
                               : QString::fromLatin1(path).endsWith(S(".ogg")) ? Kind::OggVorbis
                               : QString::fromLatin1(path).endsWith(S(".m4a")) ? Kind::M4a
                               : QString::fromLatin1(path).endsWith(S(".opus")) ? Kind::Opus
                                                                                 : Kind::Flac,
                       2, tags);
        // Compares whole lists, so the order of the posts counts as well as their text.
        EXPECT_EQ(PostLines(PlanFolder(catalog.db(), folder.Path())), test.posts);
    }
}

// Writes the same song in each format and expects the same post and track from all of them, apart
// from the fields that ID3v1 has no room for.
TEST(FolderAlbums, EveryFormatGivesItsFieldsAndLength)
{
    struct FormatCase
    {
        const char *name;
        Kind kind;
        // Changes the tags of the MP3 cases only in versions 3 and 1; the other formats all pass
        // 4.
        int id3Version;
        // False for ID3v1 only, where the checks of these fields are skipped.
        bool extendedTags; // label, catalog number, barcode, album id, lyrics, album artist
    } const cases[] = {
        {"WAV", Kind::Wav, 4, true},          {"AIFF", Kind::Aiff, 4, true},   {"MP3, ID3v2.4", Kind::Mp3, 4, true},
        {"MP3, ID3v2.3", Kind::Mp3, 3, true}, {"MP3, ID3v1", Kind::Mp3, 1, false}, {"FLAC", Kind::Flac, 4, true},
        {"Ogg Vorbis", Kind::OggVorbis, 4, true}, {"Opus", Kind::Opus, 4, true}, {"M4A", Kind::M4a, 4, true},
    };
    for (const FormatCase &test : cases) {
        SCOPED_TRACE(test.name);
        CTempCatalog catalog;
        CMusicFolder folder;
        // Without extended tags the album artist stays empty, so "Singer" on the post has to come
        // from the track's artist.
        Tags tags = TrackTags("Song", "Singer", "Album", test.extendedTags ? "Singer" : "", "3");
        tags.date = test.id3Version == 1 ? S("2001") : S("2001-05-03"); // ID3v1 holds a year alone
        tags.genre = S("Rock");
        tags.label = S("Label One");
        tags.catalogNumber = S("CAT-7");
        tags.barcode = S("0123456789012");
        tags.mbid = S("8a3f0c1e-0000-4000-8000-00000000beef");
        tags.lyrics = S("La la la");
        tags.id3Version = test.id3Version;
        // 65 seconds must come back as "1:05", on the track and also on the post, whose length is
        // that of its single track.
        const QString path = folder.Add(S("Album/song.") + AudioFixtures::Extension(test.kind), test.kind, 65, tags);

        const FolderImportPlan plan = PlanFolder(catalog.db(), folder.Path());
        // These two have to stop the test on failure, because the at(0) calls below need exactly
        // this one post and one track.
        ASSERT_EQ(plan.items.size(), 1);
        ASSERT_EQ(plan.tracks.at(0).size(), 1);
        const MusicItem &item = plan.items.at(0);
        const TrackItem &track = plan.tracks.at(0).at(0);
        EXPECT_EQ(item.artistName, S("Singer"));
        EXPECT_EQ(item.title, S("Album"));
        // Only the year is kept: both "2001-05-03" and the plain "2001" of ID3v1 give 2001.
        EXPECT_EQ(item.year, 2001);
        EXPECT_EQ(item.genreName, S("Rock"));
        // No tag set above holds this text; the import supplies the type itself.
        EXPECT_EQ(item.typeName, S("Digital Media"));
        EXPECT_EQ(item.length, S("1:05"));
        EXPECT_EQ(track.trackNumber, 3);
        EXPECT_EQ(track.title, S("Song"));
        EXPECT_EQ(track.length, S("1:05"));
        EXPECT_EQ(track.year, 2001);
        EXPECT_EQ(track.genreName, S("Rock"));
        // The track keeps the path that Add() returned, which ties it to its file on disk.
        EXPECT_EQ(track.audioFile, path);
        if (test.extendedTags) {
            EXPECT_EQ(item.labelName, S("Label One"));
            EXPECT_EQ(item.labelNumber, S("CAT-7"));
            EXPECT_EQ(item.barcode, S("0123456789012"));
            EXPECT_EQ(item.mbid, S("8a3f0c1e-0000-4000-8000-00000000beef"));
            EXPECT_EQ(track.lyrics, S("La la la"));
        }
        // The folder is given relative to the one that was scanned, so it reads "Album" and not
        // the full path.
        EXPECT_EQ(plan.folders, QVector<QString>{S("Album")});
    }
}
