/*
 * Rebuilds an ID3v2 tag as bytes, setting or removing the frames of a few fields and copying the
 * others. spliceFrames has walkFrames take the old tag apart, gives up early where that or a later
 * check fails, and collects one replacement slot per old frame plus a run of new frames. From
 * these it joins header, extended header, frames, padding and footer. plainCommentOf is the
 * reading side; it finds its frame through the same targetOf as the writer, so the comment read is
 * the one an edit replaces.
 */
#include "metadata/id3v2splice.h"

#include "metadata/id3v2frames.h"

#include <algorithm>

namespace id3v2 {

namespace {

// The length of the footer too, which is why the buffer reserved for a new tag counts it twice.
constexpr qsizetype kTagHeaderSize = 10;
constexpr quint8 kUnsynchronised = 0x80;

// Text as a frame stores it: Latin-1 where every character fits, else
// UTF-8 (2.4) or UTF-16 with a byte-order mark (2.2, 2.3), the encodings
// every reader of that version knows. The encoding byte comes first.
QByteArray encodedText(const QString& text, int major, char& encoding)
{
    // One character above U+00FF moves the whole text to the wider encoding: "é" (U+00E9) stays
    // one Latin-1 byte, while a "€" (U+20AC) makes the text UTF-8 in 2.4 and UTF-16 in 2.2 and
    // 2.3.
    bool latin1 = true;
    for (QChar c : text)
        latin1 = latin1 && c.unicode() <= 0xFF;
    if (latin1) {
        encoding = 0;
        return text.toLatin1();
    }
    if (major == 4) {
        encoding = 3;
        return text.toUtf8();
    }
    encoding = 1;
    QByteArray out("\xFF\xFE", 2);
    // Low byte first, to agree with the FF FE mark: U+20AC becomes AC 20. A character outside the
    // basic plane is two QChars and goes out as its surrogate pair.
    for (QChar c : text) {
        out += char(c.unicode() & 0xFF);
        out += char(c.unicode() >> 8);
    }
    return out;
}

QByteArray textFrameBody(const QString& text, int major)
{
    char encoding = 0;
    // This call sets encoding, so it has to be finished before the encoding byte is put in front.
    const QByteArray bytes = encodedText(text, major, encoding);
    return encoding + bytes;
}

// A comment without a description in the language of the one it replaces.
QByteArray commentFrameBody(const QString& text, int major, const QByteArray& language)
{
    char encoding = 0;
    const QByteArray bytes = encodedText(text, major, encoding);
    // The description must be in the encoding of the text, so an empty one in UTF-16 is a
    // byte-order mark and a two-byte terminator. The length is given because the literal holds
    // zero bytes, at which a plain C string would end.
    const QByteArray emptyDescription = encoding == 1 ? QByteArray("\xFF\xFE\0\0", 4) : QByteArray(1, '\0');
    return encoding + language + emptyDescription + bytes;
}

// Where the field's frame stands in the tag, or -1.
qsizetype targetOf(const QByteArray& tag, const RawTag& t, Field field)
{
    const QList<QByteArray> ids = frameIdsOf(field, t.major);
    // Names go outermost, so their order outranks the order of the tag: in a 2.3 tag a TYER is
    // chosen even when a TDRC stands before it.
    for (const QByteArray& id : ids)
        for (qsizetype i = 0; i < t.frames.size(); ++i) {
            const RawFrame& f = t.frames.at(i);
            if (f.id != id)
                continue;
            // A comment stored compressed or encrypted may be the one
            // without a description: it is taken, and so refused.
            if (field != Field::Comment || hasFormatFlags(f, t.major) || isPlainComment(frameBody(tag, f, t.major)))
                return i;
        }
    return -1;
}

QString describe(const QByteArray& id)
{
    return QStringLiteral("its %1 frame is stored compressed, encrypted or grouped").arg(QLatin1String(id));
}

// Why the tag cannot be changed frame by frame in place; empty when it can.
QString unspliceable(const RawTag& t)
{
    if (t.flags & kUnsynchronised)
        return QStringLiteral("the tag is unsynchronised as a whole");
    const QByteArray& x = t.extendedHeader;
    // Both versions start the extended header with four size bytes. In 2.3 the flags follow at
    // once, at byte 4; in 2.4 a count of flag bytes comes between, so they start at byte 5.
    // Changed frames would no longer match a stored checksum.
    const bool crc = (t.major == 3 && x.size() >= 6 && (quint8(x.at(4)) & 0x80))
        || (t.major == 4 && x.size() >= 6 && (quint8(x.at(5)) & 0x20));
    if (crc)
        return QStringLiteral("its extended header holds a checksum of the frames");
    return {};
}

// What becomes of one old frame, at the same index as in RawTag::frames. The body here includes
// the frame header, so an empty one can only mean that the old bytes are copied.
struct Replacement {
    bool remove = false;
    QByteArray body;
};

QByteArray newBody(const QByteArray& oldTag, const RawTag& t, const RawFrame* old, const FieldEdit& e)
{
    if (e.field != Field::Comment)
        return textFrameBody(e.text, t.major);
    // Byte 0 of a comment is its encoding and bytes 1 to 3 its language, which an edit keeps; a
    // new comment gets "eng".
    const QByteArray language = old ? frameBody(oldTag, *old, t.major).mid(1, 3) : QByteArray("eng");
    return commentFrameBody(e.text, t.major, language.size() == 3 ? language : QByteArray("eng"));
}

// Header and footer differ only in the marker. The size counts neither of them, so both state the
// same bodySize.
QByteArray tagHeader(const RawTag& t, qsizetype bodySize, const char* marker)
{
    QByteArray h(marker);
    h += char(t.major);
    h += char(t.revision);
    h += char(t.flags);
    return h + syncsafe(quint32(bodySize));
}

// The extended header with the padding size a 2.3 one states brought up to date.
QByteArray extendedHeaderFor(const RawTag& t, qsizetype padding)
{
    QByteArray x = t.extendedHeader;
    // The padding size lies at bytes 6 to 9, behind the size and the flags, highest byte first:
    // 1024 is written as 00 00 04 00.
    if (t.major == 3 && x.size() >= 10) {
        const auto p = quint32(padding);
        for (int i = 0; i < 4; ++i)
            x[6 + i] = char(p >> (24 - 8 * i) & 0xFF);
    }
    return x;
}

// Where the string that starts at from ends in a frame body of that text
// encoding: at its terminator (one zero byte, or two on an even offset for
// UTF-16), else at the end.
qsizetype stringEnd(const QByteArray& body, qsizetype from, char encoding)
{
    // Stepping by the width keeps UTF-16 units whole: in 41 00 00 01 the two zeros in the middle
    // belong to different characters and end nothing.
    const qsizetype width = encoding == 1 || encoding == 2 ? 2 : 1;
    qsizetype i = from;
    for (; i + width <= body.size(); i += width)
        if (body.at(i) == 0 && (width == 1 || body.at(i + 1) == 0))
            return i;
    return body.size();
}

QString decodedText(const QByteArray& bytes, char encoding)
{
    switch (encoding) {
    case 0:
        return QString::fromLatin1(bytes);
    case 3:
        return QString::fromUtf8(bytes);
    default: {
        bool bigEndian = encoding == 2;
        qsizetype i = 0;
        // A byte-order mark decides the order and is dropped from the text; without one, encoding
        // 1 is read low byte first. An odd byte left at the end is ignored.
        if (encoding == 1 && bytes.size() >= 2 && (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))) {
            bigEndian = bytes.at(0) == '\xFE';
            i = 2;
        }
        QString out;
        for (; i + 1 < bytes.size(); i += 2) {
            const auto a = quint8(bytes.at(i));
            const auto b = quint8(bytes.at(i + 1));
            out += QChar(bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a));
        }
        return out;
    }
    }
}

// The old bytes come back with the reason, so a refusal never yields a half-edited tag.
Splice refused(const QByteArray& oldTag, const QString& why)
{
    return {oldTag, QStringLiteral("ID3v2 tag left as it was: ") + why};
}

} // namespace

QList<QByteArray> frameIdsOf(Field field, int major)
{
    const bool v22 = major == 2;
    switch (field) {
    case Field::Title:
        return {v22 ? "TT2" : "TIT2"};
    case Field::Artist:
        return {v22 ? "TP1" : "TPE1"};
    case Field::Album:
        return {v22 ? "TAL" : "TALB"};
    case Field::Comment:
        return {v22 ? "COM" : "COMM"};
    case Field::Year:
        if (v22)
            return {"TYE"};
        // The order counts twice: targetOf looks for the names in this order, and a new frame
        // takes the first.
        return major == 3 ? QList<QByteArray>{"TYER", "TDRC"} : QList<QByteArray>{"TDRC", "TYER"};
    case Field::Track:
        return {v22 ? "TRK" : "TRCK"};
    case Field::Genre:
        return {v22 ? "TCO" : "TCON"};
    }
    return {};
}

bool isPlainComment(const QByteArray& body)
{
    if (body.size() < 4)
        return false;
    // Description and text together, as nothing has split them yet: a description is empty when
    // its terminator comes first, with or without a byte-order mark in UTF-16.
    const QByteArray description = body.mid(4);
    switch (body.at(0)) {
    case 0:
    case 3:
        return description.isEmpty() || description.at(0) == 0;
    case 1:
        return description.startsWith(QByteArray("\0\0", 2)) || description.startsWith(QByteArray("\xFF\xFE\0\0", 4))
               || description.startsWith(QByteArray("\xFE\xFF\0\0", 4));
    case 2:
        return description.startsWith(QByteArray("\0\0", 2));
    default:
        return false;
    }
}

std::optional<std::optional<QString>> plainCommentOf(const QByteArray& tag, const RawTag& raw)
{
    const qsizetype at = targetOf(tag, raw, Field::Comment);
    // An outer value holding no inner one says that the tag has no such comment, as against the
    // nullopt below, which says that there is one but it can't be read here.
    if (at < 0)
        return std::optional<QString>();
    const RawFrame& f = raw.frames.at(at);
    if (hasFormatFlags(f, raw.major))
        return std::nullopt; // stored in a way only its writer's reader undoes
    const QByteArray body = frameBody(tag, f, raw.major);
    // Byte 0 exists: with the format flags ruled out, targetOf chose this frame through
    // isPlainComment, which wants at least four bytes.
    const char encoding = body.at(0);
    const qsizetype descriptionEnd = stringEnd(body, 4, encoding);
    // Skips the terminator, but not past the end when there is none: a Latin-1 body of just four
    // bytes gives descriptionEnd 4 and textStart 4, not 5, and so an empty text.
    const qsizetype textStart = qMin(body.size(), descriptionEnd + (encoding == 1 || encoding == 2 ? 2 : 1));
    const qsizetype textEnd = stringEnd(body, textStart, encoding);
    return std::optional<QString>(decodedText(body.mid(textStart, textEnd - textStart), encoding));
}

Splice spliceFrames(const QByteArray& oldTag, const QList<FieldEdit>& edits, int newMajor)
{
    RawTag t;
    // Nothing to set gives no new tag either: an empty one helps no reader.
    if (oldTag.isEmpty() && std::none_of(edits.begin(), edits.end(), [](const FieldEdit& e) { return !e.text.isEmpty(); }))
        return {oldTag, {}};
    if (oldTag.isEmpty()) {
        t.major = quint8(newMajor == 4 ? 4 : 3);
        t.bodyEnd = kTagHeaderSize;
    } else {
        QString why;
        // Done before looking at the edits, so a tag that can't be walked is refused even when
        // there is nothing to change.
        const std::optional<RawTag> walked = walkFrames(oldTag, &why);
        if (!walked)
            return refused(oldTag, why);
        t = *walked;
        if (edits.isEmpty())
            return {oldTag, {}};
        if (const QString reason = unspliceable(t); !reason.isEmpty())
            return refused(oldTag, reason);
    }
    QList<Replacement> replaced(t.frames.size());
    QByteArray appended;
    for (const FieldEdit& e : edits) {
        const qsizetype target = targetOf(oldTag, t, e.field);
        // Points into t.frames, which must not change while the edits are gone through; results go
        // to replaced and appended instead.
        const RawFrame* old = target >= 0 ? &t.frames.at(target) : nullptr;
        // Comes before the removal below, so such a frame is not dropped either.
        if (old && hasFormatFlags(*old, t.major))
            return refused(oldTag, describe(old->id));
        if (e.text.isEmpty()) {
            if (old)
                replaced[target].remove = true;
            continue;
        }
        const QByteArray body = newBody(oldTag, t, old, e);
        // The frame keeps its name and status flags: a TDRC found in a 2.3 tag stays a TDRC.
        if (old)
            replaced[target].body = frameHeader(t.major, old->id, body.size(), old->statusFlags) + body;
        else
            appended += frameHeader(t.major, frameIdsOf(e.field, t.major).front(), body.size(), 0) + body;
    }
    QByteArray frames;
    for (qsizetype i = 0; i < t.frames.size(); ++i) {
        const Replacement& r = replaced.at(i);
        if (!r.remove)
            frames += r.body.isEmpty() ? oldTag.mid(t.frames.at(i).offset, t.frames.at(i).size) : r.body;
    }
    frames += appended;

    // The bytes that old frames and padding took up together. With a room of 500, frames of 450
    // get 50 bytes of padding and the tag keeps its length; frames of 501 get kGrowthPadding and
    // it grows.
    const qsizetype room = t.bodyEnd - kTagHeaderSize - t.extendedHeader.size();
    qsizetype padding = 0;
    if (!t.hasFooter) // a tag with a footer has no padding
        padding = frames.size() <= room && !oldTag.isEmpty() ? room - frames.size() : kGrowthPadding;
    const qsizetype bodySize = t.extendedHeader.size() + frames.size() + padding;
    // Must precede tagHeader, which narrows the size to 32 bits and has only four seven-bit bytes
    // to state it in.
    if (bodySize > kMaxTagBodySize)
        return refused(oldTag, QStringLiteral("the new tag would be larger than an ID3v2 tag can be"));
    QByteArray out = tagHeader(t, bodySize, "ID3");
    out.reserve(kTagHeaderSize * 2 + bodySize);
    out += extendedHeaderFor(t, padding);
    out += frames;
    out.append(padding, '\0');
    if (t.hasFooter)
        out += tagHeader(t, bodySize, "3DI");
    return {out, {}};
}

} // namespace id3v2
