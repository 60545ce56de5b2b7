#pragma once
// The program's own text files (settings, undo log, presets, playlists):
// written as UTF-8 without a byte-order mark, lines ended by CR LF; read as
// UTF-8, or as Windows-1252 when the bytes are not valid UTF-8, with CR LF or
// LF line ends.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace textfile {

// Decodes file contents by the rules above.
QString decode(const QByteArray& bytes);
// Splits decoded text into lines; a last line without an end is kept.
QStringList splitLines(const QString& text);
// Encodes lines as UTF-8, each ended by CR LF.
QByteArray encodeLines(const QStringList& lines);
QByteArray encodeLine(const QString& line);

// Reads a whole file into lines; a missing or unreadable file gives ok=false.
QStringList readLines(const QString& path, bool* ok = nullptr);
// Writes the lines to a temporary file beside path and renames it into place;
// the old file stays whole when any step fails. Returns the system's message
// on failure, an empty string on success.
QString writeLinesAtomic(const QString& path, const QStringList& lines);
// Appends lines to path (created when missing).
QString appendLines(const QString& path, const QStringList& lines);

} // namespace textfile
