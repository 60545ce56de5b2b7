#pragma once
// Names a Joliet CD file system keeps whole: at most 64 UTF-16 units, the
// unit Joliet itself counts in.
#include <QString>

namespace joliet {

inline constexpr qsizetype kMaxNameLength = 64;

bool fitsJoliet(const QString& name);

// name when it fits; otherwise its front cut so that name and extension (from
// the last "." on) together hold kMaxNameLength units. A name without a dot,
// or whose extension alone leaves no room, is cut to its first
// kMaxNameLength units. A cut never splits a surrogate pair: the name may
// then be one unit shorter.
QString shortenedName(const QString& name);

} // namespace joliet
