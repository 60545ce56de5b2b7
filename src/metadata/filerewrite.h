#pragma once
// Rewriting a file whole so that it is never lost: the new contents go
// complete into a copy beside it, which is flushed to the disk and only then
// renamed into the file's place.
#include "platform/fileattributes.h"

#include <QString>

// Where the copy is made: path + "~", or "~" + name in the file's folder.
enum class CopyName { AppendTilde, PrefixTilde };

// The copy's path for the file target (links already followed).
QString rewriteCopyPath(const QString& target, CopyName copyName);

// Replaces the file at path by its own bytes from offset from to its end.
// The copy is made under the name chosen by copyName, which must not exist
// (a copy a killed run left there, holding only the start of the new
// contents, is cleared first), and gets the file's owner, group and
// attributes. When a step fails, the file is unchanged and the copy
// removed. A symbolic link is followed: its target is rewritten.
// Returns an empty string, or the reason of the failure.
QString rewriteWithoutHead(const QString& path, qint64 from, CopyName copyName = CopyName::AppendTilde);

// The same for new contents made of head, the file's own bytes from offset
// from up to offset to, and tail: a tag at the start and tags at the end
// replaced in one rewrite. The copy takes the file's place only while the
// file is still the version the rewrite read (or, given readAs, the version
// the caller read its head and tail from): a file another program wrote in
// between is left with its changes, and the rewrite fails.
QString rewriteAround(const QString& path, const QByteArray& head, qint64 from, qint64 to, const QByteArray& tail,
                      CopyName copyName = CopyName::AppendTilde,
                      const std::optional<platform::FileVersion>& readAs = std::nullopt);
