#pragma once
// M3U playlists: the names of the chosen files, one a line, and reading a
// playlist back into full paths.
#include <QString>
#include <QStringList>

class Prompt;

namespace playlist {

// "Album.m3u" for the folder ".../Album": what the save dialog proposes.
QString proposedName(const QString& folder);

// The playlist of an automatic run: in the folder of firstFile, named after
// that folder when edit7 is exactly "<directoryname>.m3u", else edit7 itself.
QString autoPlaylistPath(const QString& firstFile, const QString& edit7);

// Writes names (bare file names, in list order) to path. When path exists the
// prompt asks "Mp3''s zur bestehenden Playlist hinzufügen?" (question):
// yes appends, no replaces, cancel writes nothing. haveItems false (the file
// list is empty) stops after the question. Names with a line break are left
// out (the rest is written) and named in the result. Returns the system's
// message on failure, else an empty text.
QString schreibeplaylist(const QString& path, const QStringList& names, bool haveItems, Prompt& prompt,
                         const QString& question);

// The files a playlist names: "#" and empty lines skipped; a line as written
// when a file exists under it, else joined to the playlist's folder, else
// skipped. Reads at most maxBytes of the playlist.
QStringList readPlaylist(const QString& path, qint64 maxBytes = 64 * 1024 * 1024);

} // namespace playlist
