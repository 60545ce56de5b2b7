/*
 * Measures a leading ID3v2 tag and cuts it off by rewriting the file without it. The parser sees
 * only bytes; the measuring step checks its result against the file size, and removal drops
 * everything before the end it gets. An end of 0 means nothing to remove, while an empty optional
 * means a tag that must stay, so callers must keep the two apart.
 */
#include "metadata/id3v2.h"

#include "metadata/filerewrite.h"
#include "metadata/foreignformat.h"
#include "metadata/tagfile.h"
#include "metadata/writeaccess.h"
#include "metadata/writeerror.h"

std::optional<Id3v2Header> parseId3v2Header(const QByteArray& first10)
{
    if (first10.size() < kId3v2HeaderSize || !first10.startsWith("ID3"))
        return std::nullopt;
    Id3v2Header h;
    h.major = quint8(first10[3]);
    h.revision = quint8(first10[4]);
    h.flags = quint8(first10[5]);
    if (h.major == 0xFF || h.revision == 0xFF)
        return std::nullopt;
    for (int i = 6; i < 10; ++i) {
        const auto b = quint8(first10[i]);
        if (b & 0x80)
            return std::nullopt;
        // Each byte adds seven bits, highest first: 00 00 02 01 gives 2 * 128 + 1 = 257.
        h.size = h.size * 128 + b;
    }
    return h;
}

std::optional<qint64> leadingId3v2End(TagFile& file, QString* error)
{
    QByteArray head;
    if (!file.readAt(0, kId3v2HeaderSize, head) || !head.startsWith("ID3"))
        return 0;
    // "ID3" has already matched, so a failure here means a malformed header, not an absent tag.
    const std::optional<Id3v2Header> h = parseId3v2Header(head);
    if (!h) {
        failWith(error, QStringLiteral("Malformed ID3v2 header; file left unchanged"));
        return std::nullopt;
    }
    qint64 end = kId3v2HeaderSize + h->size;
    if (end > file.size()) {
        failWith(error, QStringLiteral("ID3v2 tag longer than the file; file left unchanged"));
        return std::nullopt;
    }
    QByteArray footer;
    // The flag alone does not move the end; "3DI" must really follow, or audio bytes would be cut.
    if (h->footerFlag() && file.readAt(end, kId3v2HeaderSize, footer) && footer.startsWith("3DI"))
        end += kId3v2HeaderSize;
    return end;
}

bool removeId3v2Tag(const QString& path, bool respectReadOnly, QString* error)
{
    qint64 tagEnd = 0;
    {
        TagFile file;
        if (!file.openRead(path))
            return failWith(error, file.errorString());
        if (!takesOurTags(file, error))
            return false;
        const std::optional<qint64> end = leadingId3v2End(file, error);
        if (!end)
            return false;
        // Comes before the read-only check, so a read-only file without a tag still succeeds.
        if (*end == 0)
            return true;
        tagEnd = *end;
    }
    // The rewrite replaces the file by a new one that gets its attributes, so
    // a read-only file needs no change of its own.
    if (respectReadOnly && isReadOnlyFile(path))
        return failWith(error, QStringLiteral("File is read-only"));
    const QString problem = rewriteWithoutHead(path, tagEnd);
    if (!problem.isEmpty())
        return failWith(error, problem);
    return true;
}
