/*
 * Finds, reads and writes Lyrics3 tags, working backwards from the position where the tag ends.
 * The last nine bytes tell the version: a v1 tag is then found by searching for its begin marker,
 * a v2.00 tag by computing its start from the six digits before the end marker. The v2.00 reader
 * walks the fields and sorts them into the record, keeping ids outside the table as separate
 * entries. The writer adds up the byte counts writeField returns, and that sum becomes the six
 * digits.
 */
#include "metadata/lyrics3.h"

namespace {

const QByteArray kBegin = QByteArrayLiteral("LYRICSBEGIN");
const QByteArray kEndV1 = QByteArrayLiteral("LYRICSEND");
const QByteArray kEndV2 = QByteArrayLiteral("LYRICS200");
constexpr qint64 kMarkerSize = 9;
constexpr qint64 kSizeDigits = 6;
constexpr qint64 kFieldHeader = 8;

// A fixed-width decimal number: digits only, nothing else accepted.
qint64 parseDigits(const QByteArray& text)
{
    if (text.isEmpty())
        return -1;
    // No overflow check is needed: the callers pass five or six characters, so n stays at 999999
    // or less.
    qint64 n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Pads but does not shorten: 42 at width 5 gives "00042", while a number with more digits than
// width keeps them all and would shift the layout. The callers bound n first.
QByteArray digits(qint64 n, int width)
{
    return QByteArray::number(n).rightJustified(width, '0');
}

// Where a v1 tag ending at end begins, searched in the bytes before its end marker.
qint64 findV1Begin(TagFile& file, qint64 markerPos)
{
    // The clamp keeps the window inside the file when fewer than kMaxV1Search bytes precede the
    // marker.
    const qint64 from = qMax<qint64>(0, markerPos - lyrics3::kMaxV1Search);
    const QByteArray window = file.readClipped(from, markerPos);
    const qsizetype at = window.indexOf(kBegin);
    return at < 0 ? -1 : from + at;
}

// Where a v2.00 tag ending at end begins according to its size digits, when
// "LYRICSBEGIN" really stands there.
qint64 findV2Begin(TagFile& file, qint64 end)
{
    QByteArray sizeText;
    if (!file.readAt(end - kMarkerSize - kSizeDigits, kSizeDigits, sizeText))
        return -1;
    const qint64 size = parseDigits(sizeText);
    // The digits count the bytes from LYRICSBEGIN up to the digits themselves. With end at 1000
    // and digits "000021" the tag starts at 1000 - 9 - 6 - 21 = 964.
    const qint64 start = end - kMarkerSize - kSizeDigits - size;
    QByteArray begin;
    // Digits that do not parse give -1, which the minimum size rejects before start is used. The
    // same test keeps the body length in readLyrics3v2 from going negative.
    if (size < kBegin.size() || !file.readAt(start, kBegin.size(), begin) || begin != kBegin)
        return -1;
    return start;
}

bool isTableName(const QByteArray& id)
{
    static const QByteArray names[] = {"IND", "AUT", "IMG", "LYR", "INF", "ETT", "EAR", "EAL"};
    for (const QByteArray& n : names)
        if (id == n)
            return true;
    return false;
}

// A table field replaces the record's value, so of a repeated id the last one stays. Other ids are
// appended in tag order, from where writeLyrics3v2 takes them again. IND is dropped because the
// writer builds it anew.
void dispatchField(const QByteArray& id, const QByteArray& sizeText, const QByteArray& value, Ttagrec& tag,
                   const TagCodec& codec)
{
    if (id == "IND")
        return;
    if (id == "AUT")
        tag.author = codec.decode(value.left(lyrics3::kMaxAuthorBytes));
    else if (id == "IMG")
        tag.images = codec.decode(value);
    else if (id == "LYR")
        tag.lyrics = codec.decode(value);
    else if (id == "INF")
        tag.info = codec.decode(value);
    else if (id == "ETT")
        tag.title = codec.decode(value);
    else if (id == "EAR")
        tag.artist = codec.decode(value);
    else if (id == "EAL")
        tag.album = codec.decode(value);
    else
        tag.lyrtag.fields.append({codec.decode(id), codec.decode(sizeText), codec.decode(value)});
}

QByteArray limited(const TagCodec& codec, const QString& text, qint64 maxBytes = lyrics3::kMaxValueBytes)
{
    return codec.encodeField(text, maxBytes);
}

} // namespace

void readLyrics3v1(TagFile& file, qint64 end, Ttagrec& tag, const TagCodec& codec)
{
    tag.lyricsKind = 1;
    const qint64 markerPos = end - kMarkerSize;
    const qint64 begin = findV1Begin(file, markerPos);
    if (begin < 0)
        return;
    // v1 has no fields: everything between the two markers is the lyrics.
    tag.lyrics = codec.decode(file.readClipped(begin + kBegin.size(), markerPos));
}

void readLyrics3v2(TagFile& file, qint64 end, Ttagrec& tag, const TagCodec& codec)
{
    const qint64 start = findV2Begin(file, end);
    if (start < 0) {
        tag.lyricsKind = 0;
        return;
    }
    tag.lyricsKind = 2;
    const qint64 fieldsEnd = end - kMarkerSize - kSizeDigits;
    QByteArray body;
    if (!file.readAt(start + kBegin.size(), fieldsEnd - start - kBegin.size(), body)) {
        tag.lyricsKind = 0;
        return;
    }
    qsizetype pos = 0;
    while (pos < body.size()) {
        // A field that does not fit in front of the size digits makes the tag
        // unreadable from here on; what was read stays.
        if (body.size() - pos < kFieldHeader) {
            tag.lyricsKind = 0;
            return;
        }
        const QByteArray id = body.mid(pos, 3);
        const QByteArray sizeText = body.mid(pos + 3, 5);
        const qint64 size = parseDigits(sizeText);
        pos += kFieldHeader;
        // pos is already behind the header, so size is compared with the bytes that remain. A
        // value that ends exactly at the end of the body is accepted and finishes the loop.
        if (size < 0 || size > body.size() - pos) {
            tag.lyricsKind = 0;
            return;
        }
        dispatchField(id, sizeText, body.mid(pos, size), tag, codec);
        pos += size;
    }
}

bool needsLyrics3(const Ttagrec& tag, const TagCodec& codec)
{
    // Lengths are taken after encoding because an ID3v1 text field holds 30 bytes, not 30
    // characters. writeLyrics3v2 applies the same limit before it adds ETT, EAR or EAL.
    return codec.encode(tag.title).size() > 30 || codec.encode(tag.album).size() > 30
        || codec.encode(tag.artist).size() > 30 || !tag.info.isEmpty() || !tag.lyrics.isEmpty()
        || !tag.author.isEmpty() || !tag.images.isEmpty();
}

// name must be three bytes and value at most 99999: the returned count assumes an eight-byte
// header, and a sixth size digit would make the reader split the field in the wrong place.
qint64 writeField(QByteArray& out, const QByteArray& name, const QByteArray& value)
{
    out += name;
    out += digits(value.size(), 5);
    out += value;
    return kFieldHeader + value.size();
}

QStringList lyrics3Cuts(const Ttagrec& tag, const TagCodec& codec)
{
    QStringList cuts;
    const auto check = [&](const char* member, const QString& text, qint64 maxBytes) {
        const qint64 bytes = codec.encode(text).size();
        if (bytes > maxBytes)
            cuts << QStringLiteral("%1: %2 bytes, cut to %3").arg(QLatin1String(member)).arg(bytes).arg(maxBytes);
    };
    check("author", tag.author, lyrics3::kMaxAuthorBytes);
    check("images", tag.images, lyrics3::kMaxValueBytes);
    check("lyrics", tag.lyrics, lyrics3::kMaxValueBytes);
    check("info", tag.info, lyrics3::kMaxValueBytes);
    check("title", tag.title, lyrics3::kMaxValueBytes);
    check("artist", tag.artist, lyrics3::kMaxValueBytes);
    check("album", tag.album, lyrics3::kMaxValueBytes);
    return cuts;
}

void writeLyrics3v2(QByteArray& out, const Ttagrec& tag, const TagCodec& codec)
{
    out += kBegin;
    out += QByteArrayLiteral("IND00002");
    out += tag.lyrics.isEmpty() ? QByteArrayLiteral("00") : QByteArrayLiteral("11");
    // 11 bytes of LYRICSBEGIN, 8 of the IND header and the 2 flag characters.
    qint64 size = 21;
    // Values are cut to what five size digits can state; with the seven table
    // fields at most 99,999 bytes each, the tag stays below 999,999 bytes.
    if (!tag.author.isEmpty())
        size += writeField(out, "AUT", limited(codec, tag.author, lyrics3::kMaxAuthorBytes));
    if (!tag.images.isEmpty())
        size += writeField(out, "IMG", limited(codec, tag.images));
    if (!tag.lyrics.isEmpty())
        size += writeField(out, "LYR", limited(codec, tag.lyrics));
    if (!tag.info.isEmpty())
        size += writeField(out, "INF", limited(codec, tag.info));
    const QByteArray title = codec.encode(tag.title);
    const QByteArray artist = codec.encode(tag.artist);
    const QByteArray album = codec.encode(tag.album);
    if (title.size() > 30)
        size += writeField(out, "ETT", title.left(lyrics3::kMaxValueBytes));
    if (artist.size() > 30)
        size += writeField(out, "EAR", artist.left(lyrics3::kMaxValueBytes));
    if (album.size() > 30)
        size += writeField(out, "EAL", album.left(lyrics3::kMaxValueBytes));
    for (const Tfield& f : tag.lyrtag.fields) {
        const QByteArray id = codec.encode(f.id);
        // The table's own fields come from the record's members; a name that
        // is not three bytes cannot be laid out; a field that would push the
        // tag past its six size digits is left out.
        if (id.size() != 3 || isTableName(id))
            continue;
        const QByteArray value = limited(codec, f.value);
        // The field's header counts too. At size 999980 a 12-byte value would reach 1000000 and is
        // dropped, while an 11-byte one just fits; going on instead of stopping gives later,
        // smaller fields their chance.
        if (size + kFieldHeader + value.size() > lyrics3::kMaxTagBytes)
            continue;
        size += writeField(out, id, value);
    }
    // The digits come after all fields because the total is known only now. They count neither
    // themselves nor the end marker, as findV2Begin expects.
    out += digits(size, int(kSizeDigits));
    out += kEndV2;
}

qint64 lyrics3Start(TagFile& file, qint64 end)
{
    QByteArray marker;
    if (!file.readAt(end - kMarkerSize, kMarkerSize, marker))
        return -1;
    // The v1 search wants the position of the end marker, the v2.00 one the end of the whole tag.
    if (marker == kEndV1)
        return findV1Begin(file, end - kMarkerSize);
    if (marker == kEndV2)
        return findV2Begin(file, end);
    return -1;
}
