/*
 * Sorts scanned files into albums and makes one draft post of each. Every file gets a text key,
 * files with equal keys share a group, and groups of one title in one folder may then be joined.
 * The files of each group left are put in track order, and their tags are reduced to the album's
 * fields, a track list and one cover source. Files are passed along as indexes into scan.files and
 * then as pointers to its elements, so the scan must not change while drafts are made.
 */
#include "musicfolder/AlbumGrouping.h"

#include "musicbrainz/MbFill.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <climits>

namespace {

// A control character unlikely in a tag. Between the parts of a key it keeps "ab" + "c" apart from
// "a" + "bc".
const QChar kSeparator(0x1F);

QString Fold(const QString &text)
{
    // Makes "Blue " and "BLUE" the same key. Only keys and comparisons use the folded text; the
    // posts keep the tags' own spelling.
    return text.trimmed().toCaseFolded();
}

QString FolderOf(const QString &path)
{
    // The minimum of 1 is for files in the root: in "/song.mp3" the last slash is at 0, and the
    // result is "/" instead of an empty string.
    return path.left(qMax(1, int(path.lastIndexOf(QLatin1Char('/')))));
}

// The album title and album artist, else artist; a compilation without album artist by its title
// alone; files without an album title by their folder.
QString GroupKey(const AudioFileInfo &file)
{
    // The leading letter keeps the three kinds of key from ever matching each other, and
    // GroupFiles looks for 'a' to find the groups that may be joined by folder.
    if (file.album.isEmpty())
        return QLatin1Char('f') + kSeparator + FolderOf(file.path);
    if (file.compilation && file.albumArtist.isEmpty())
        return QLatin1Char('c') + kSeparator + Fold(file.album);
    // With the track artist as a stand-by, an album of mixed artists without an album artist
    // starts as several groups, one for each artist; JoinByFolder brings them together.
    const QString artist = file.albumArtist.isEmpty() ? file.artist : file.albumArtist;
    return QLatin1Char('a') + kSeparator + Fold(file.album) + kSeparator + Fold(artist);
}

// Groups that are to be one post, joined by their lowest index.
class CGroupJoins
{
public:
    int Add()
    {
        // A new group is its own parent. Numbers run 0, 1, 2 and so on, in step with the groups
        // vector in GroupFiles, which must add to both together.
        m_parent.append(int(m_parent.size()));
        return int(m_parent.size()) - 1;
    }
    int Find(int group)
    {
        // Each step also points the group at its grandparent, which shortens later walks. A parent
        // is never a higher number than its child, so the walk ends at the lowest index of the
        // joined set.
        while (m_parent.at(group) != group)
            group = m_parent[group] = m_parent.at(m_parent.at(group));
        return group;
    }
    void Join(int a, int b)
    {
        a = Find(a);
        b = Find(b);
        // The lower root becomes the parent: joining 4 and 2 sets the parent of 4 to 2. If both
        // already have the same root, it is just set to itself.
        m_parent[qMax(a, b)] = qMin(a, b);
    }

private:
    QVector<int> m_parent;
};

// The groups of one album title in one folder, by whether their files name an album artist.
struct TitleInFolder
{
    QVector<int> withAlbumArtist;
    QVector<int> without;
};

// Files without album artist that share an album title and folder are one album (a compilation
// when their artists differ), and belong to the album of that title there that names one.
void JoinByFolder(const QHash<QString, TitleInFolder> &titles, CGroupJoins &joins)
{
    for (const TitleInFolder &title : titles) {
        if (title.without.isEmpty())
            continue;
        for (const int group : title.without)
            joins.Join(group, title.without.first());
        // Albums are counted by their root, since two groups may already have been joined. Only a
        // single named album can claim the files without album artist; with two, such as "Greatest
        // Hits" by two artists in one folder, there is no telling which, and those files stay
        // apart from both.
        QSet<int> named;
        for (const int group : title.withAlbumArtist)
            named.insert(joins.Find(group));
        if (named.size() == 1)
            joins.Join(*named.cbegin(), title.without.first());
    }
}

// The files of each post, by index, in the order of their first file.
QVector<QVector<int>> GroupFiles(const QVector<AudioFileInfo> &files)
{
    QHash<QString, int> byKey;
    QHash<QString, TitleInFolder> titles;
    QVector<QVector<int>> groups;
    CGroupJoins joins;
    for (int i = 0; i < files.size(); ++i) {
        const AudioFileInfo &file = files.at(i);
        const QString key = GroupKey(file);
        int group = byKey.value(key, -1);
        // A key seen for the first time opens a group, so group numbers follow the order of the
        // groups' first files.
        if (group < 0) {
            group = joins.Add();
            groups.append(QVector<int>());
            byKey.insert(key, group);
        }
        groups[group].append(i);
        if (key.startsWith(QLatin1Char('a'))) {
            // A group whose files lie in several folders is listed under each of them, once per
            // folder, so one group can link files across folders.
            TitleInFolder &title = titles[Fold(file.album) + kSeparator + FolderOf(file.path)];
            QVector<int> &list = file.albumArtist.isEmpty() ? title.without : title.withAlbumArtist;
            if (!list.contains(group))
                list.append(group);
        }
    }
    JoinByFolder(titles, joins);
    // Has a slot for every group number. The members of a joined group go to the slot of its
    // lowest index, which leaves its own slot empty, to be removed below. Members may then be out
    // of index order; MakeDraft sorts them.
    QVector<QVector<int>> joined(groups.size());
    for (int group = 0; group < groups.size(); ++group)
        joined[joins.Find(group)] += groups.at(group);
    joined.removeIf([](const QVector<int> &members) { return members.isEmpty(); });
    return joined;
}

// The first non-empty value of the field in track order.
QString FirstOf(const QVector<const AudioFileInfo *> &files, QString AudioFileInfo::*field)
{
    for (const AudioFileInfo *file : files) {
        if (!(file->*field).isEmpty())
            return file->*field;
    }
    return QString();
}

// The order of the tests is the precedence: a compilation flag on any file, then the first album
// artist, then more than one track artist. Track artists are counted folded, so "Abba" and "ABBA"
// are one.
QString PostArtist(const QVector<const AudioFileInfo *> &files)
{
    const QString various = QStringLiteral("Various Artists");
    QSet<QString> artists;
    for (const AudioFileInfo *file : files) {
        if (file->compilation)
            return various;
        if (!file->artist.isEmpty())
            artists.insert(Fold(file->artist));
    }
    const QString albumArtist = FirstOf(files, &AudioFileInfo::albumArtist);
    if (!albumArtist.isEmpty())
        return albumArtist;
    if (artists.size() > 1)
        return various;
    return artists.isEmpty() ? QStringLiteral("Unknown Artist") : FirstOf(files, &AudioFileInfo::artist);
}

void FillTracks(const QVector<const AudioFileInfo *> &files, AlbumDraft &draft)
{
    QSet<qint32> discs;
    for (const AudioFileInfo *file : files)
        discs.insert(qMax(file->disc, 1));
    // On a single disc the tags' numbers are kept and a file without one follows the file before
    // it: 1, 5, none gives 1, 5, 6. With several discs the tags' numbers are ignored, so after ten
    // tracks on disc 1 the second disc starts at 11. A missing disc number counts as disc 1.
    const bool singleDisc = discs.size() == 1;
    qint32 number = 0;
    qint64 totalMs = 0;
    for (const AudioFileInfo *file : files) {
        TrackItem track;
        number = singleDisc && file->track > 0 ? file->track : number + 1;
        track.trackNumber = number;
        track.title = file->title;
        // The artist is stored on the track only where it differs from the post's, so
        // draft.item.artistName must be set before this runs.
        if (!file->artist.isEmpty() && file->artist.compare(draft.item.artistName, Qt::CaseInsensitive) != 0)
            track.artistName = file->artist;
        track.length = LengthText(file->lengthMs);
        if (file->year > 0)
            track.year = file->year;
        track.genreName = file->genre;
        track.lyrics = file->lyrics;
        track.audioFile = file->path;
        totalMs += file->lengthMs;
        draft.tracks.append(track);
    }
    draft.item.length = LengthText(totalMs);
}

// The first embedded cover in track order wins over any image file, and at most one of coverTrack
// and coverImage is set. Both stay empty when nothing is found.
void ChooseCover(const QVector<const AudioFileInfo *> &files, const FolderScan &scan, AlbumDraft &draft)
{
    QStringList folders;
    for (const AudioFileInfo *file : files) {
        if (file->hasFrontCover) {
            draft.coverTrack = file->path;
            return;
        }
        if (!folders.contains(FolderOf(file->path)))
            folders.append(FolderOf(file->path));
    }
    // An album spread over disc folders may keep its cover in the folder above them.
    if (folders.size() > 1)
        folders.append(FolderOf(folders.first()));
    // Tried in track order, with the folder above last; a folder without an image yields an empty
    // string and the search goes on.
    for (const QString &folder : std::as_const(folders)) {
        draft.coverImage = scan.folderImages.value(folder);
        if (!draft.coverImage.isEmpty())
            return;
    }
}

// Takes members by value because it sorts them. There must be at least one, as the first file
// names the folder and title; GroupFiles drops empty groups.
AlbumDraft MakeDraft(const FolderScan &scan, QVector<int> members)
{
    const auto rank = [&scan](int i) {
        const AudioFileInfo &file = scan.files.at(i);
        // Compared left to right: disc, track, path. A file without a track number gets INT_MAX
        // and so comes after the numbered ones of its disc, in path order.
        return std::make_tuple(qMax(file.disc, 1), file.track > 0 ? file.track : INT_MAX, file.path);
    };
    std::stable_sort(members.begin(), members.end(), [&rank](int a, int b) { return rank(a) < rank(b); });
    QVector<const AudioFileInfo *> files;
    for (const int i : std::as_const(members))
        files.append(&scan.files.at(i));

    AlbumDraft draft;
    const AudioFileInfo &first = *files.first();
    draft.folder = FolderOf(first.path);
    MusicItem &item = draft.item;
    item.title = first.album.isEmpty() ? QFileInfo(draft.folder).fileName() : first.album;
    // The folder "/" has no file name, so its path serves as the title.
    if (item.title.isEmpty())
        item.title = draft.folder;
    item.artistName = PostArtist(files);
    for (const AudioFileInfo *file : std::as_const(files)) {
        if (file->year > 0) {
            item.year = file->year;
            break;
        }
    }
    item.genreName = FirstOf(files, &AudioFileInfo::genre);
    item.labelName = FirstOf(files, &AudioFileInfo::label);
    item.labelNumber = FirstOf(files, &AudioFileInfo::catalogNumber);
    item.barcode = FirstOf(files, &AudioFileInfo::barcode);
    item.mbid = FirstOf(files, &AudioFileInfo::mbid);
    item.typeName = QStringLiteral("Digital Media");
    FillTracks(files, draft);
    ChooseCover(files, scan, draft);
    return draft;
}

} // namespace

QVector<AlbumDraft> GroupAlbums(const FolderScan &scan)
{
    QVector<AlbumDraft> drafts;
    for (const QVector<int> &members : GroupFiles(scan.files))
        drafts.append(MakeDraft(scan, members));
    return drafts;
}
