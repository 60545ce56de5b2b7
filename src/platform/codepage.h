#pragma once
// Text in the 8-bit and double-byte code pages of old tags, converted by the
// system's converter. names are the converter's own ("CP1251", "SHIFT_JIS").
#include <QByteArray>
#include <QString>

namespace platform {

// True when the system can convert between text and the code page.
bool hasCodePage(const QByteArray& name);
// Bytes to text; a byte sequence the code page does not define reads as U+FFFD.
QString decodeCodePage(const QByteArray& name, const char* data, qsizetype size);
// Text to bytes; a character the code page cannot hold becomes '?', and
// lossy (when given) is set.
QByteArray encodeCodePage(const QByteArray& name, const QString& text, bool* lossy = nullptr);

} // namespace platform
