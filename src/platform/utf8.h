#pragma once
// UTF-8, the encoding of file names and of console output here, written
// straight into a caller's buffer: for the thousands of short names and
// values of a batch, where a QByteArray per string costs more than the
// conversion itself.
#include <QStringView>

namespace platform {

// The most bytes toUtf8 writes for s.
constexpr qsizetype utf8Capacity(QStringView s) { return 3 * s.size(); }
// Writes s as UTF-8 at out, which has room for utf8Capacity(s) bytes, and
// returns the end. A lone surrogate becomes U+FFFD.
char* toUtf8(QStringView s, char* out);

} // namespace platform
