#pragma once
// The choices of the tag format options: when an ID3v2 tag is written
// (id3v2schreiben) and the code pages offered for ID3v1 and Lyrics3 texts
// (id3v1zeichensatz), as the options dialog lists them.
#include <QString>
#include <QStringList>

namespace tagoptions {

inline const QString kWriteExisting = QStringLiteral("nur vorhandene");
inline const QString kWriteAlways = QStringLiteral("immer");
inline const QString kWriteNever = QStringLiteral("nie");
// What earlier versions stored for "always"; still read as it.
inline const QString kWriteAlwaysBefore = QStringLiteral("immer (v2.4)");

// always, existing, never: the order the dialog offers them in.
inline QStringList writeChoices()
{
    return {kWriteAlways, kWriteExisting, kWriteNever};
}

// The version of the ID3v2 tag a file without one gets (id3v2version):
// 2.3, which every player reads, or 2.4.
inline const QString kNewTagV23 = QStringLiteral("v2.3");
inline const QString kNewTagV24 = QStringLiteral("v2.4");

inline QStringList newTagVersionChoices()
{
    return {kNewTagV23, kNewTagV24};
}

// A code page offered: its name in the options, the name the system's
// converter knows it by (none for Windows-1252, which has our own table),
// and whether a character may take two bytes.
struct CodePage {
    const char* name;
    const char* converterName;
    bool doubleByte;
};

// Windows-1252 first, the program's own. Shift-JIS as Windows writes it
// (code page 932), which is what old tags hold.
inline constexpr CodePage kCodePages[] = {
    {"Windows-1252", "", false},         {"Windows-1250", "CP1250", false},   {"Windows-1251", "CP1251", false},
    {"Windows-1253", "CP1253", false},   {"Windows-1254", "CP1254", false},   {"Windows-1257", "CP1257", false},
    {"ISO-8859-1", "ISO-8859-1", false}, {"ISO-8859-2", "ISO-8859-2", false}, {"ISO-8859-5", "ISO-8859-5", false},
    {"ISO-8859-7", "ISO-8859-7", false}, {"ISO-8859-15", "ISO-8859-15", false}, {"KOI8-R", "KOI8-R", false},
    {"KOI8-U", "KOI8-U", false},         {"Shift-JIS", "CP932", true},        {"GBK", "GBK", true},
    {"Big5", "BIG5", true},              {"EUC-KR", "EUC-KR", true},
};

inline QStringList codePageNames()
{
    QStringList names;
    for (const CodePage& c : kCodePages)
        names << QLatin1String(c.name);
    return names;
}

} // namespace tagoptions
