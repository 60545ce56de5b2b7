/*
 * Tells foreign files by comparing up to twelve bytes with a table of signatures, first at the
 * start of the file and then, if nothing matched there, right behind a leading ID3v2 tag. RIFF
 * forms are judged only after the whole table has failed. The write check goes by the resulting
 * name alone: an empty one lets the tags in.
 */
#include "metadata/foreignformat.h"

#include "metadata/id3v2.h"
#include "metadata/writeerror.h"

#include <cstring>

namespace {

struct Signature {
    // Counted from the position under test, which is not the file's start when an ID3v2 tag leads.
    qsizetype offset;
    const char* bytes;
    qsizetype size;
    const char* format;
};

// Formats a music folder holds beside MP3s, and files that end up there.
constexpr Signature kSignatures[] = {
    {0, "fLaC", 4, "FLAC"},
    {0, "OggS", 4, "Ogg"},
    {4, "ftyp", 4, "MP4/M4A"},
    {0, "FORM", 4, "AIFF"},
    {0, "\x1A\x45\xDF\xA3", 4, "Matroska/WebM"},
    {0, "\x30\x26\xB2\x75", 4, "ASF/WMA"},
    {0, "wvpk", 4, "WavPack"},
    {0, "MAC ", 4, "Monkey's Audio"},
    {0, "MPCK", 4, "Musepack"},
    {0, "MP+", 3, "Musepack"},
    {0, "TTA1", 4, "TTA"},
    {0, "\xFF\xD8\xFF", 3, "JPEG"},
    {0, "\x89PNG", 4, "PNG"},
    {0, "GIF8", 4, "GIF"},
    {0, "%PDF", 4, "PDF"},
    {0, "PK\x03\x04", 4, "ZIP"},
};

// RIFF holds WAV (which the WAV functions write) and MPEG audio in a RIFF
// wrapper; any other RIFF form (AVI, WebP, ...) is foreign.
QString riffFormat(const char* head, qsizetype size)
{
    if (size < 12 || std::memcmp(head, "RIFF", 4) != 0)
        return {};
    if (std::memcmp(head + 8, "WAVE", 4) == 0 || std::memcmp(head + 8, "RMP3", 4) == 0)
        return {};
    // The form type is padded with spaces, so "AVI " gives "RIFF AVI".
    return QStringLiteral("RIFF ") + QString::fromLatin1(head + 8, 4).trimmed();
}

QString formatAt(TagFile& file, qint64 pos)
{
    // Twelve bytes reach the end of the RIFF form type at 8 to 11; a signature ending further on
    // would never match unless this grows.
    char head[12];
    const qsizetype size = qsizetype(qMin<qint64>(sizeof head, file.size() - pos));
    // A tag that ends at or past the end of the file leaves a size of zero or less, and so no
    // name.
    if (size <= 0 || !file.readInto(pos, size, head))
        return {};
    for (const Signature& s : kSignatures)
        if (s.offset + s.size <= size && std::memcmp(head + s.offset, s.bytes, size_t(s.size)) == 0)
            return QLatin1String(s.format);
    return riffFormat(head, size);
}

} // namespace

QString foreignFormatOf(TagFile& file)
{
    if (const QString atStart = formatAt(file, 0); !atStart.isEmpty())
        return atStart;
    const std::optional<qint64> id3v2End = leadingId3v2End(file);
    // An end of 0 means there is no tag to skip, and a second look would only repeat the first.
    return id3v2End && *id3v2End > 0 ? formatAt(file, *id3v2End) : QString();
}

QString foreignFormatRefusal(const QString& format)
{
    return QStringLiteral("Not an MPEG audio file (%1): no tags are written into it; left as it was").arg(format);
}

bool takesOurTags(TagFile& file, QString* error)
{
    const QString format = foreignFormatOf(file);
    return format.isEmpty() || failWith(error, foreignFormatRefusal(format));
}
