#pragma once
// The ID3v2 tag at the start of a file: its header, and its removal. Its
// values are read and written in id3v2values.h.
#include "metadata/tagfile.h"

#include <QByteArray>
#include <QString>
#include <optional>

constexpr qint64 kId3v2HeaderSize = 10;

struct Id3v2Header {
    quint8 major = 0;
    quint8 revision = 0;
    quint8 flags = 0;
    qint64 size = 0; // without the header

    // A version 4 tag may end in a 10-byte footer after size.
    bool footerFlag() const { return major == 4 && (flags & 0x10); }
};

// The header in the first 10 bytes of a file; none when they do not hold a
// well-formed ID3v2 header ("ID3", versions below 255, seven-bit size bytes).
std::optional<Id3v2Header> parseId3v2Header(const QByteArray& first10);

// Where the ID3v2 tag at the start of the open file ends, its footer
// included; 0 when the file does not start with one. None, with the reason
// in error, when its header is malformed or it claims more than the file has.
std::optional<qint64> leadingId3v2End(TagFile& file, QString* error = nullptr);

// Removes an ID3v2 tag (and the footer of a version 4 tag) from the start of
// the file by rewriting it whole in the safe way. True when the file now has
// no ID3v2 tag: also when it had none. False, with the reason, when the file
// was left unchanged: it could not be read or rewritten, it is read-only and
// respectReadOnly is set, or its tag is not understood (malformed, or longer
// than the file).
bool removeId3v2Tag(const QString& path, bool respectReadOnly = false, QString* error = nullptr);
