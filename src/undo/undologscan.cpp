#include "undo/undologscan.h"

#include "config/textfile.h"

#include <QByteArrayView>
#include <QFile>

#include <cstring>

namespace {

constexpr qint64 kChunk = qint64(1) << 20;

// Where the first byte above 0x7F stands, eight bytes at a time; -1 for none.
qint64 firstHighByte(const char* bytes, qint64 size)
{
    qint64 i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    for (; i < size; ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return i;
    return -1;
}

// Where the headers stand when a line starting with a byte-order mark
// counts as starting behind it (as UTF-8 reads each line) or not.
struct Headers {
    qint64 last = -1;
    int count = 0;
    qint64 linesFromLast = 0;

    void line(bool header, qint64 at)
    {
        if (header) {
            ++count;
            last = at;
            linesFromLast = 1;
        } else if (last >= 0) {
            ++linesFromLast;
        }
    }
};

// Scan state carried from one piece of whole lines to the next.
struct Pass {
    UndoLogScan& scan;
    Headers plain;  // the log read as Windows-1252
    Headers utf8;   // the log read as UTF-8: a line's byte-order mark is passed over
    qint64 firstBareLineEnd = -1; // the first LF without a CR in front
    qint64 firstNonAscii = -1;
    qint64 firstLineMark = -1; // the first line starting with a byte-order mark
    char previous = 0;         // the byte in front of the piece

    // bytes start at offset, begin a line and end with a line end (or the log).
    void piece(const char* bytes, qint64 size, qint64 offset)
    {
        const QByteArrayView view(bytes, size);
        if (scan.utf8 && !view.isValidUtf8())
            scan.utf8 = false;
        if (firstNonAscii < 0)
            if (const qint64 high = firstHighByte(bytes, size); high >= 0)
                firstNonAscii = offset + high;
        qint64 lineStart = 0;
        while (lineStart < size) {
            const char* line = bytes + lineStart;
            const bool marked = size - lineStart >= 3 && std::memcmp(line, "\xEF\xBB\xBF", 3) == 0;
            if (marked && firstLineMark < 0)
                firstLineMark = offset + lineStart;
            plain.line(line[0] == '[', offset + lineStart);
            utf8.line(line[0] == '[' || (marked && size - lineStart > 3 && line[3] == '['), offset + lineStart);
            const void* lf = std::memchr(line, '\n', size_t(size - lineStart));
            if (!lf)
                break;
            const qint64 end = static_cast<const char*>(lf) - bytes;
            const char before = end > 0 ? bytes[end - 1] : previous;
            if (before != '\r' && firstBareLineEnd < 0)
                firstBareLineEnd = offset + end;
            lineStart = end + 1;
        }
        if (size > 0)
            previous = bytes[size - 1];
    }
};

} // namespace

UndoLogScan scanUndoLog(const QString& path)
{
    UndoLogScan scan;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return scan;
    scan.exists = true;
    scan.size = file.size();
    Pass pass{scan, {}, {}};
    if (file.read(3) == "\xEF\xBB\xBF")
        scan.contentStart = 3;
    else
        file.seek(0);
    QByteArray buffer;
    qint64 offset = scan.contentStart; // of buffer's first byte
    for (;;) {
        const qint64 kept = buffer.size();
        buffer.resize(kept + kChunk);
        const qint64 got = file.read(buffer.data() + kept, kChunk);
        if (got < 0) {
            scan.error = file.errorString();
            return scan;
        }
        buffer.resize(kept + got);
        const bool atEnd = got == 0;
        // Whole lines only, so that neither a UTF-8 sequence nor a CR LF
        // is split between two pieces.
        const qint64 cut = atEnd ? buffer.size() : buffer.lastIndexOf('\n') + 1;
        if (cut > 0) {
            pass.piece(buffer.constData(), cut, offset);
            buffer.remove(0, cut);
            offset += cut;
        }
        if (atEnd)
            break;
    }
    scan.endsWithLineEnd = pass.previous == '\n';
    const Headers& headers = scan.utf8 ? pass.utf8 : pass.plain;
    scan.headers = headers.count;
    scan.lastHeader = headers.last;
    scan.batchLines = headers.linesFromLast;
    const qint64 header = scan.lastHeader;
    const auto noneBefore = [header](qint64 at) { return at < 0 || at >= header; };
    // A rewrite drops a line's byte-order mark when it reads UTF-8, and
    // turns Windows-1252 into UTF-8.
    scan.prefixAsWritten = header >= 0 && scan.contentStart == 0 && noneBefore(pass.firstBareLineEnd)
                           && (scan.utf8 ? noneBefore(pass.firstLineMark) : noneBefore(pass.firstNonAscii));
    return scan;
}

QStringList readUndoLogFrom(const QString& path, qint64 offset, bool utf8, bool* ok)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly) && file.seek(offset);
    QByteArray bytes;
    if (opened)
        bytes = file.readAll();
    if (ok)
        *ok = opened && file.error() == QFileDevice::NoError;
    return textfile::decodeLinesAs(bytes, utf8 ? textfile::Encoding::Utf8 : textfile::Encoding::Cp1252);
}

QString readUndoLogLine(const QString& path, qint64 offset, bool utf8)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return {};
    QByteArray line;
    while (!line.contains('\n')) {
        const QByteArray more = file.read(4096);
        if (more.isEmpty())
            break;
        line += more;
    }
    const qsizetype end = line.indexOf('\n');
    if (end >= 0)
        line.truncate(end + 1);
    const QStringList lines =
        textfile::decodeLinesAs(line, utf8 ? textfile::Encoding::Utf8 : textfile::Encoding::Cp1252);
    return lines.value(0);
}

QString truncateUndoLog(const QString& path, qint64 offset)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.resize(offset))
        return file.errorString();
    return {};
}
