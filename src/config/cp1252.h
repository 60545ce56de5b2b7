#pragma once
// Windows-1252 by our own table: tag texts, and text files made on Windows.
// Every byte value maps to one character and back; the five bytes the code
// page leaves unassigned map to the C1 control characters of the same value.
#include <QByteArray>
#include <QString>

namespace cp1252 {

QChar toUnicode(unsigned char byte);
QString decode(const QByteArray& bytes);
QString decode(const char* data, qsizetype size);
// The same into out, reusing its storage: no allocation when out is not
// shared and already large enough.
void decodeInto(QString& out, const char* data, qsizetype size);
// Characters outside the code page become '?'.
QByteArray encode(const QString& text);
// True when every character of text has a byte in the code page.
bool canEncode(const QString& text);

} // namespace cp1252
