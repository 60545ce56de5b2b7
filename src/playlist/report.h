#pragma once
// The semicolon report of a folder tree: one line per MPEG audio file with
// its size, play time, MPEG type and encoder guess, a folder line before the
// contents of each folder. Windows-1252 text with CR LF, for spreadsheets.
#include "filelist/filemask.h"
#include "metadata/mpegfile.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace report {

struct ReportEntry {
    QString path; // full path, folders without a trailing separator
    bool isDir = false;
};

// folder itself, then every subfolder at any depth and every file matching
// mask, in report order: the children of a folder sorted by name without
// regard to case (ties by the exact name, so the order never depends on the
// locale or on the file system), each subfolder followed by its own
// contents. That is the order of the full paths compared part by part, so
// nothing of the parent folder can fall between a subfolder's line and its
// contents. Folders reached through symbolic links are listed, not entered.
// An empty folder text gives no entries.
QList<ReportEntry> reportEntries(const QString& folder, const FileMask& mask);

// "Filename;Filesize;Songlength;Mpeg-Type;Encoder" with its CR LF.
QByteArray headerLine();
// The line of one file for what readMpegInfo returned: the file's fields
// for 0, the zero values for a file that exists but could not be opened
// (result above 0), nothing for -1 (no MPEG audio).
QByteArray fileLine(const QString& name, int readResult, const TMPEGData& info);
// An empty line, then the folder's path.
QByteArray folderLines(const QString& path);

// The whole report. The headers are read on up to threads threads (0: one
// per core); the lines keep the entries' order.
QByteArray buildReport(const QString& folder, const FileMask& mask, int threads = 0);

// Writes the report of folder to target. A new file is written directly and
// keeps what was written when a write fails; an existing one (the user
// agreed to replace it) is replaced only by a complete new report. Returns
// "" or the system's message.
QString writeReport(const QString& target, const QString& folder, const FileMask& mask, int threads = 0);

} // namespace report
