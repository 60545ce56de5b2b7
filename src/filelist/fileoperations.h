#pragma once
// File-system work behind the file list's commands: new folders, the
// clipboard's file formats, paste, and a folder's summary.
#include <QString>
#include <QStringList>

class QMimeData;

// Creates base in folder, else "base (2)", "base (3)", ...; returns the new
// folder's path, or empty with the system's message.
QString createNewFolder(const QString& folder, const QString& base, QString* error);

// Files on the clipboard, with the desktop's "cut" mark.
struct ClipboardFiles {
    QStringList paths;
    bool cut = false;
};
ClipboardFiles clipboardFiles(const QMimeData* data);
// Clipboard contents for paths in the formats file managers read.
QMimeData* clipboardData(const QStringList& paths, bool cut);

// A free name for name in folder: name itself, else "stem (2).ext", ...
QString freeName(const QString& folder, const QString& name);
// Copies (or, when cut, moves) the files and folders into folder, never
// replacing anything: a taken name gets " (n)". Returns one line per failure.
QStringList pasteInto(const QString& folder, const ClipboardFiles& files);

struct FolderSummary {
    qint64 files = 0;
    qint64 folders = 0;
    qint64 bytes = 0;
};
FolderSummary summarizeFolder(const QString& folder);
