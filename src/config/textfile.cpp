/*
 * Turns file bytes into lines and lines into file bytes. Reading tries UTF-8 over the whole input
 * and starts again as Windows-1252 when that fails, so one result of decode or decodeLines never
 * mixes the two. The readers load the bytes and pass them to decodeLines; the writers encode
 * everything first and leave the file work to the platform functions.
 */
#include "config/textfile.h"

#include "config/cp1252.h"
#include "platform/appendfile.h"
#include "platform/savefile.h"

#include <QFile>
#include <QStringDecoder>

namespace textfile {

QString decode(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    // The mark is dropped before either decoder runs, since Windows-1252 would turn it into three
    // visible characters.
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    // Stateless makes a character cut off at the end of the bytes count as an error instead of
    // being held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    return cp1252::decode(view.data(), view.size());
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text.at(i) != QLatin1Char('\n'))
            continue;
        qsizetype end = i;
        // The test against start keeps the look back within the current line, so an empty line
        // never reaches into the one before it.
        if (end > start && text.at(end - 1) == QLatin1Char('\r'))
            --end;
        lines.append(text.mid(start, end - start));
        start = i + 1;
    }
    // Text that ends with LF adds no empty line: "a\r\nb" gives two lines, "a\r\n" gives one.
    if (start < n) {
        QString last = text.mid(start);
        if (last.endsWith(QLatin1Char('\r')))
            last.chop(1);
        lines.append(last);
    }
    return lines;
}

namespace {

// Splits bytes at each LF (a CR before it dropped) and decodes every line on
// its own; false as soon as a line is not valid UTF-8 when utf8 is asked.
bool splitAndDecode(QByteArrayView bytes, bool utf8, QStringList& lines)
{
    // A second pass after a failed first one must not keep the lines already gathered.
    lines.clear();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const auto add = [&](QByteArrayView line) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!utf8) {
            lines.append(cp1252::decode(line.data(), line.size()));
            return true;
        }
        lines.append(decoder.decode(line));
        return !decoder.hasError();
    };
    qsizetype start = 0;
    for (;;) {
        // Splitting before decoding cannot cut a character in two: in UTF-8 the byte 0x0A occurs
        // only as LF itself.
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            break;
        if (!add(bytes.sliced(start, end - start)))
            return false;
        start = end + 1;
    }
    // Bytes after the last LF form a final line; when nothing follows it, there is none to add.
    return start >= bytes.size() || add(bytes.sliced(start));
}

} // namespace

QStringList decodeLines(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringList lines;
    // A single invalid line sends all lines through Windows-1252, including those that had decoded
    // well, as decode would do.
    if (!splitAndDecode(view, true, lines))
        splitAndDecode(view, false, lines);
    return lines;
}

QStringList decodeLinesAs(QByteArrayView bytes, Encoding encoding)
{
    QStringList lines;
    // The second pass can run only for Utf8, because the Windows-1252 pass never reports failure.
    // It then covers this part alone, not the rest of the file.
    if (!splitAndDecode(bytes, encoding == Encoding::Utf8, lines))
        splitAndDecode(bytes, false, lines);
    return lines;
}

QByteArray encodeLine(const QString& line)
{
    return line.toUtf8() + "\r\n";
}

QByteArray encodeLines(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines)
        out += encodeLine(line);
    return out;
}

QStringList readLines(const QString& path, bool* ok)
{
    QFile f(path);
    const bool opened = f.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    if (!opened)
        return {};
    return decodeLines(f.readAll());
}

QStringList readLinesLimited(const QString& path, qint64 maxBytes, QString& error)
{
    error.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return {};
    }
    // Read one byte past the limit: a file that grows while it is read is
    // caught as well as one whose size says so.
    const QByteArray bytes = f.read(maxBytes + 1);
    // With a limit of 1000, a result of 1001 bytes means too large, while exactly 1000 is
    // accepted.
    if (bytes.size() > maxBytes) {
        error = QStringLiteral("larger than %1 bytes").arg(maxBytes);
        return {};
    }
    // A read that broke off midway must not pass for a shorter file.
    if (f.error() != QFileDevice::NoError) {
        error = f.errorString();
        return {};
    }
    return decodeLines(bytes);
}

QString writeLinesAtomic(const QString& path, const QStringList& lines)
{
    return platform::saveFileWhole(path, encodeLines(lines));
}

QString appendLines(const QString& path, const QStringList& lines)
{
    return platform::appendToFile(path, encodeLines(lines));
}

} // namespace textfile
