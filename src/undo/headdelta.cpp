/*
 * Turns an old head into comma-separated pieces and rebuilds it from them and the new head. The
 * encoder cuts the old head into spans, at frame bounds where it can, and tells each as a copy
 * from the new head (C), a count of zeros (Z) or Base64 bytes (L). The decoder appends the pieces
 * in text order, so the encoder must write them in head order; it also decodes its own result
 * before returning it.
 */
#include "undo/headdelta.h"

#include <QList>

namespace {

// Pieces shorter than this are kept as they are: looking them up would
// cost more than it saves.
constexpr qsizetype kMinShared = 64;
constexpr qsizetype kTagHeader = 10;

struct Span {
    qsizetype from = 0;
    qsizetype size = 0;
};

// Joins the low bitsPerByte bits of four bytes, highest byte first: 00 00 02 01 is 2 * 128 + 1 =
// 257 with 7 bits and 513 with 8.
qsizetype bigEndian(const char* p, int bitsPerByte)
{
    qsizetype n = 0;
    for (int i = 0; i < 4; ++i)
        n = (n << bitsPerByte) | (uchar(p[i]) & ((1 << bitsPerByte) - 1));
    return n;
}

// The head cut at its frame bounds when it is an ID3v2.3 or 2.4 tag the
// frames of which can be walked; one piece otherwise.
QList<Span> piecesOf(const QByteArray& head)
{
    const qsizetype size = head.size();
    const char* d = head.constData();
    const bool walkable = size >= kTagHeader && head.startsWith("ID3") && (d[3] == 3 || d[3] == 4)
                          && (uchar(d[5]) & 0xC0) == 0; // no unsynchronisation, no extended header
    if (!walkable)
        return {{0, size}};
    // The size field leaves out the ten header bytes; the cut to size keeps the walk inside a head
    // that holds only part of its tag.
    const qsizetype tagEnd = qMin(size, kTagHeader + bigEndian(d + 6, 7));
    const int sizeBits = d[3] == 4 ? 7 : 8;
    QList<Span> pieces{{0, kTagHeader}};
    qsizetype pos = kTagHeader;
    // A zero where a frame name would start means padding. A frame counts at least its own ten
    // header bytes, so pos always advances.
    while (pos + kTagHeader <= tagEnd && d[pos] != 0) {
        const qsizetype frame = kTagHeader + bigEndian(d + pos + 4, sizeBits);
        if (frame > tagEnd - pos)
            break;
        pieces.append({pos, frame});
        pos += frame;
    }
    // Padding, a frame that runs past the tag and whatever follows stay one span, so the spans
    // cover the head without gaps.
    if (pos < size)
        pieces.append({pos, size - pos});
    return pieces;
}

bool allZero(const char* p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (p[i] != 0)
            return false;
    return true;
}

void appendPiece(QByteArray& out, const QByteArray& piece)
{
    if (!out.isEmpty())
        out += ',';
    out += piece;
}

} // namespace

QByteArray encodeHeadDelta(const QByteArray& oldHead, const QByteArray& newHead)
{
    QByteArray out;
    QByteArray literal;
    const auto flush = [&] {
        if (!literal.isEmpty())
            appendPiece(out, 'L' + literal.toBase64());
        literal.clear();
    };
    for (const Span& s : piecesOf(oldHead)) {
        const char* p = oldHead.constData() + s.from;
        // Told by their count alone, zeros need no equally long run in the new head.
        if (s.size >= kMinShared && allZero(p, s.size)) {
            flush();
            appendPiece(out, 'Z' + QByteArray::number(s.size));
            continue;
        }
        // Short spans and those not found gather in literal, which is flushed before the next C or
        // Z to keep the order.
        const qsizetype at = s.size >= kMinShared ? newHead.indexOf(QByteArrayView(p, s.size)) : -1;
        if (at < 0) {
            literal.append(p, s.size);
            continue;
        }
        flush();
        appendPiece(out, 'C' + QByteArray::number(at) + ':' + QByteArray::number(s.size));
    }
    flush();
    // What is written must give the old head back; anything else is kept whole.
    if (decodeHeadDelta(out, newHead, oldHead.size()) != oldHead)
        return oldHead.isEmpty() ? QByteArray() : 'L' + oldHead.toBase64();
    return out;
}

std::optional<QByteArray> decodeHeadDelta(const QByteArray& delta, const QByteArray& newHead, qsizetype expectedSize)
{
    QByteArray out;
    if (delta.isEmpty())
        return expectedSize == 0 ? std::optional<QByteArray>(out) : std::nullopt;
    if (expectedSize < 0)
        return std::nullopt;
    // Compared with the room left instead of adding to out.size(), so a huge n cannot overflow.
    const auto fits = [&](qsizetype n) { return n >= 0 && n <= expectedSize - out.size(); };
    for (const QByteArray& piece : delta.split(',')) {
        if (piece.isEmpty())
            return std::nullopt;
        const QByteArray body = piece.mid(1);
        bool ok = false;
        switch (piece.at(0)) {
        case 'L': {
            // Base64 gives three bytes for four characters: checked before decoding.
            if (!fits(body.size() / 4 * 3 - (body.endsWith("==") ? 2 : body.endsWith('=') ? 1 : 0)))
                return std::nullopt;
            const auto decoded = QByteArray::fromBase64Encoding(body, QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded || !fits((*decoded).size()))
                return std::nullopt;
            out += *decoded;
            break;
        }
        case 'Z': {
            const qsizetype n = body.toLongLong(&ok);
            if (!ok || !fits(n))
                return std::nullopt;
            out.append(n, '\0');
            break;
        }
        case 'C': {
            // With a new head of 100 bytes, C90:20 is refused: only 10 bytes follow offset 90.
            const qsizetype colon = body.indexOf(':');
            bool ok2 = false;
            const qsizetype at = body.left(colon).toLongLong(&ok);
            const qsizetype n = body.mid(colon + 1).toLongLong(&ok2);
            if (colon < 0 || !ok || !ok2 || at < 0 || n < 0 || at > newHead.size() || n > newHead.size() - at || !fits(n))
                return std::nullopt;
            out.append(newHead.constData() + at, n);
            break;
        }
        default:
            return std::nullopt;
        }
    }
    if (out.size() != expectedSize)
        return std::nullopt;
    return out;
}
