#pragma once

#include <QSet>
#include <QString>

class CDatabase;

// What tells an imported post from the posts the catalog has already (items in the recycle bin
// do not count): their urls, MusicBrainz ids, artists with titles and label numbers, and the
// audio files of their tracks. Texts compare ignoring case and surrounding blanks; audio files
// by their exact path.
class CCatalogKeys
{
public:
    // Reads the keys; the tracks' audio files only when asked. False when the engine refuses
    // (reported in the one error format).
    bool Read(CDatabase &db, bool withAudioFiles);

    bool HasUrl(const QString &url) const;
    bool HasMbid(const QString &mbid) const;
    bool HasArtistAndTitle(const QString &artist, const QString &title) const;
    bool HasArtistTitleAndNumber(const QString &artist, const QString &title, const QString &labelNumber) const;
    bool HasAudioFile(const QString &path) const { return m_audioFiles.contains(path); }

private:
    bool ReadItems(CDatabase &db);
    bool ReadAudioFiles(CDatabase &db);

    QSet<QString> m_urls;
    QSet<QString> m_mbids;
    QSet<QString> m_artistTitles;
    QSet<QString> m_artistTitleNumbers;
    QSet<QString> m_audioFiles;
};
