#pragma once
// New names read from files: a plain list (one name a line), an SFV checksum
// file (the names it lists) or a CD-database file holding xmcd entries. The
// selected files take the names in list order.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class NameSourceKind { PlainText, Sfv, CddbFile };

// By the file's extension: ".sfv", ".qdb", anything else plain text.
NameSourceKind nameSourceKindOf(const QString& path);
// The lines of a source file (UTF-8, or Windows-1252 when it is not valid
// UTF-8); a file beyond a sane size is refused with error set.
std::optional<QStringList> readNameSource(const QString& path, QString& error);

// Whether to ask about appending ".mp3": the first line (trimmed) lacks it.
bool plainTextLacksMp3(const QStringList& lines);
// One name per entry while lines last (count entries at most).
QStringList plainTextNames(const QStringList& lines, qsizetype count, bool appendMp3, bool numbering);

// One name per entry; an empty name where the line has no blank (and so no
// checksum): that entry keeps its name and is reported.
QStringList sfvNames(const QStringList& lines, qsizetype count);

struct XmcdFileEntry {
    QString title;      // the DTITLE value(s)
    qsizetype line = 0; // index of its DTITLE line
};
// True when "# xmcd" is on the first or the second line.
bool looksLikeXmcdFile(const QStringList& lines);
// The entries whose track count (the last two hex digits of DISCID) equals
// count, sorted by title.
QList<XmcdFileEntry> xmcdFileEntries(const QStringList& lines, qsizetype count);
// The entry's text: its DTITLE line and what follows up to a line "." or the end.
QString xmcdFileEntryText(const QStringList& lines, const XmcdFileEntry& entry);

// Each name joined to its own entry's folder. Names are not cleaned here:
// the batch refuses any that would leave that folder.
QStringList newPathsInOwnFolders(const QStringList& oldPaths, const QStringList& names);
