#pragma once
// The choices of the tag format options: when an ID3v2 tag is written
// (id3v2schreiben) and the code pages offered for ID3v1 and Lyrics3 texts
// (id3v1zeichensatz), as the options dialog lists them.
#include <QString>
#include <QStringList>

namespace tagoptions {

inline const QString kWriteExisting = QStringLiteral("nur vorhandene");
inline const QString kWriteAlways = QStringLiteral("immer (v2.4)");
inline const QString kWriteNever = QStringLiteral("nie");

// existing, always, never: the order the dialog offers them in.
inline QStringList writeChoices()
{
    return {kWriteExisting, kWriteAlways, kWriteNever};
}

// Windows-1252 first, the program's own.
inline QStringList codePageNames()
{
    return {QStringLiteral("Windows-1252"), QStringLiteral("Windows-1250"), QStringLiteral("Windows-1251"),
            QStringLiteral("Windows-1253"), QStringLiteral("Windows-1254"), QStringLiteral("Windows-1257"),
            QStringLiteral("ISO-8859-1"),   QStringLiteral("ISO-8859-2"),   QStringLiteral("ISO-8859-5"),
            QStringLiteral("ISO-8859-7"),   QStringLiteral("ISO-8859-15"),  QStringLiteral("KOI8-R"),
            QStringLiteral("KOI8-U"),       QStringLiteral("Shift-JIS"),    QStringLiteral("GBK"),
            QStringLiteral("Big5"),         QStringLiteral("EUC-KR")};
}

} // namespace tagoptions
