#pragma once
// The files of the tab "Expression's": expression lists (.rex, one list entry
// a line) and expression scripts (.oxn: Von pattern, Nach pattern, action
// line). Both are the program's text files (UTF-8 written, Windows-1252 read
// where a file is not UTF-8, CR LF or LF).
#include <QString>
#include <QStringList>

namespace renaming {

struct ExpressionScript;

// A preset is a few lines a person typed; anything larger is refused unread.
inline constexpr qint64 kMaxExpressionFileBytes = 1024 * 1024;

// Every line of a .rex file, empty ones included. Returns the reason it could
// not be read, or an empty text.
QString loadRexFile(const QString& path, QStringList& entries);
// Writes the entries one a line (the old file is replaced whole or kept).
// An entry holding a line break cannot be stored and is refused.
QString saveRexFile(const QString& path, const QStringList& entries);

// The first three lines of an .oxn file go into von, nach and actions in this
// order; a line the file does not have leaves its field as it is. Returns the
// reason it could not be read, or an empty text.
QString loadOxnFile(const QString& path, ExpressionScript& script);
// Writes von, nach and actions as three lines.
QString saveOxnFile(const QString& path, const ExpressionScript& script);

// The presets of a folder: the names of its files ending in ".oxn" (any
// letter case) without that ending, sorted without regard to case.
QStringList oxnPresetNames(const QString& folder);

} // namespace renaming
