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
// What splitLines(decode(bytes)) gives, without the decoded whole in memory
// beside the lines: a long undo log is held once, not twice.
QStringList decodeLines(const QByteArray& bytes);
// The same for part of a file whose encoding was settled over the whole.
enum class Encoding { Utf8, Cp1252 };
QStringList decodeLinesAs(QByteArrayView bytes, Encoding encoding);
// Encodes lines as UTF-8, each ended by CR LF.
QByteArray encodeLines(const QStringList& lines);
QByteArray encodeLine(const QString& line);

// Reads a whole file into lines; a missing or unreadable file gives ok=false.
QStringList readLines(const QString& path, bool* ok = nullptr);
// The same for a file that comes from outside (a preset someone sent): a file
// larger than maxBytes is not read. error receives the reason when the lines
// could not be read, and is emptied otherwise.
QStringList readLinesLimited(const QString& path, qint64 maxBytes, QString& error);
// Writes the lines to a temporary file beside path and renames it into place;
// the old file stays whole when any step fails. Returns the system's message
// on failure, an empty string on success.
QString writeLinesAtomic(const QString& path, const QStringList& lines);
// Appends lines to path (created when missing).
QString appendLines(const QString& path, const QStringList& lines);

} // namespace textfile
