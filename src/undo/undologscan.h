#pragma once
// The undo log's latest batch without the log in memory: one pass over the
// bytes finds where the last batch header starts and whether everything in
// front of it would be written back byte for byte by a rewrite of its lines,
// so that undo can cut the batch off by truncating the file, and reads only
// the batch itself into lines.
#include <QString>
#include <QStringList>

struct UndoLogScan {
    bool exists = false;     // the log could be opened
    qint64 size = 0;
    qint64 contentStart = 0; // 3 behind a byte-order mark, else 0
    // Where the last line starting with "[" begins, -1 for none; as the log
    // reads as UTF-8, a line's leading byte-order mark is passed over.
    qint64 lastHeader = -1;
    int headers = 0;         // lines starting with "["
    qint64 batchLines = 0;   // lines from lastHeader to the end, the header included
    bool utf8 = true;        // the whole log is valid UTF-8 (else it reads as Windows-1252)
    // The log's last byte is a line end: every record is written with its
    // own, so a last line without one was cut off by a crash.
    bool endsWithLineEnd = false;
    // The bytes in front of lastHeader are exactly what writing their lines
    // anew (UTF-8, CR LF) would give: no byte-order mark, every line ended by
    // CR LF, and UTF-8 text or plain ASCII.
    bool prefixAsWritten = false;
    QString error; // why an existing log could not be read through
};

// Scans the log at path. A missing log gives exists == false.
UndoLogScan scanUndoLog(const QString& path);

// The lines of the log from offset to its end, decoded as the whole log is
// (utf8 from the scan). ok is false when they could not be read.
QStringList readUndoLogFrom(const QString& path, qint64 offset, bool utf8, bool* ok = nullptr);

// The one line of the log that starts at offset, decoded the same way.
QString readUndoLogLine(const QString& path, qint64 offset, bool utf8);

// Cuts the log at path off at offset; "" or the system's message.
QString truncateUndoLog(const QString& path, qint64 offset);
