#pragma once
// A replaced head (an ID3v2 tag with its cover art) told by what it shares
// with the head that replaced it: the frames a tag write left alone stand in
// the new tag too, so the journal keeps only the bytes that changed and
// finds the rest in the file when the write is undone.
#include <QByteArray>
#include <optional>

// A text of pieces that gives oldHead back from newHead.
QByteArray encodeHeadDelta(const QByteArray& oldHead, const QByteArray& newHead);
// oldHead again, which is expectedSize bytes long; none when delta is
// malformed, does not fit newHead, or would give anything but that size
// (nothing larger is ever built, whatever the delta asks for).
std::optional<QByteArray> decodeHeadDelta(const QByteArray& delta, const QByteArray& newHead, qsizetype expectedSize);
