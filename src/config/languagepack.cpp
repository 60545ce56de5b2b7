/*
 * Reads language packs, splits their keys and list values, and settles which pack a run starts
 * with. readPack() loads the lines within the size limit and parsePack() sorts them into sections,
 * giving a pack only if its version is right. The entries are kept as plain text; splitKey(),
 * isListProperty() and commaText() interpret them afterwards. The start path comes from the
 * command line, the stored setting or the user's language, in that order, and an empty path stands
 * for no pack.
 */
#include "config/languagepack.h"

#include "config/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace langpack {
namespace {

// The NUL character is left out here, so commaText() treats it as part of an item, while
// trimControls() strips it from the ends of a line.
bool isBlankOrControl(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

QString trimControls(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && (s.at(b).unicode() <= 32))
        ++b;
    while (e > b && (s.at(e - 1).unicode() <= 32))
        --e;
    return s.mid(b, e - b);
}

} // namespace

std::optional<LanguagePack> parsePack(const QStringList& lines)
{
    LanguagePack pack;
    QString current;
    bool inSection = false;
    QString version;
    bool hasVersion = false;
    for (const QString& raw : lines) {
        const QString line = trimControls(raw);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        // The "]" must end the line. Text after it makes the line no header, and it is then read
        // as an entry or dropped.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = line.mid(1, line.size() - 2).trimmed().toLower();
            inSection = true;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inSection || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        // The cut comes before the "|" replacement, which swaps one character for one and so
        // cannot lengthen the value.
        QString value = line.mid(eq + 1).trimmed().left(kMaxValueLength);
        // Only the first version entry counts; later ones are stored but do not change the
        // verdict.
        if (current == QLatin1String("fileinfo") && key.compare(QLatin1String("version"), Qt::CaseInsensitive) == 0
            && !hasVersion) {
            version = value;
            hasVersion = true;
        }
        // Qt's widgets break lines at LF alone.
        value.replace(QLatin1Char('|'), QLatin1Char('\n'));
        // Sections with the same name in any letter case share one list, in file order.
        pack.sections[current].append({key, value});
    }
    // Checked after the loop because the section may stand anywhere in the file. The text must be
    // exactly "2"; "2.0" is refused.
    if (version != QLatin1String("2"))
        return std::nullopt;
    return pack;
}

std::optional<LanguagePack> readPack(const QString& path)
{
    if (path.isEmpty()) // no pack chosen: the built-in German texts stand
        return std::nullopt;
    QString error;
    const QStringList lines = textfile::readLinesLimited(path, kMaxPackBytes, error);
    if (!error.isEmpty())
        return std::nullopt;
    return parsePack(lines);
}

Target splitKey(const QString& key)
{
    // "Label1.Caption" gives Label1 and Caption; "Form1.Label1.Caption" gives the same, its first
    // part being dropped.
    const QStringList parts = key.split(QLatin1Char('.'));
    if (parts.size() == 2)
        return {parts.at(0), parts.at(1)};
    if (parts.size() == 3)
        return {parts.at(1), parts.at(2)};
    return {};
}

// For example a "b ""c""", with a comma at the end gives three items: a, then b "c", then an empty
// one. A quote counts as enclosing only at the start of an item, and one that is never closed runs
// to the end of the value.
QStringList commaText(const QString& value)
{
    QStringList items;
    const qsizetype n = value.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && isBlankOrControl(value.at(i)))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (value.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (value.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && value.at(i + 1) == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += value.at(i++);
            }
        } else {
            while (i < n && value.at(i) != QLatin1Char(',') && !isBlankOrControl(value.at(i)))
                item += value.at(i++);
        }
        // Added even when empty, so "a,,b" gives three items with an empty one in the middle.
        items << item;
        skipBlanks();
        if (i < n && value.at(i) == QLatin1Char(',')) {
            ++i;
            // A comma as the very last character announces one more, empty item, which the loop
            // would not reach.
            if (i == n) {
                items << QString();
                break;
            }
            skipBlanks();
        }
    }
    return items;
}

bool isListProperty(const QString& property)
{
    for (const char* p : {"BoxItems", "RadioItems", "Strings", "Lines"})
        if (property == QLatin1String(p))
            return true;
    return false;
}

QStringList packNames(const QString& folder)
{
    QStringList names;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.qlp")}, QDir::Files, QDir::Unsorted);
    for (const QString& f : files)
        names << f.left(f.size() - 4);
    return names;
}

} // namespace langpack

namespace langpack {
namespace {

bool isLanguageSwitch(const QString& a)
{
    return a.compare(QLatin1String("-L"), Qt::CaseInsensitive) == 0;
}

QString findEnglish(const QStringList& folders)
{
    // Earlier folders take precedence. The names are compared one by one because the file system
    // itself may distinguish letter case.
    for (const QString& folder : folders) {
        const QStringList hits = QDir(folder).entryList(QDir::Files);
        for (const QString& f : hits)
            if (f.compare(QLatin1String("english.qlp"), Qt::CaseInsensitive) == 0)
                return QDir(folder).filePath(f);
    }
    return {};
}

} // namespace

QString packPathFor(const QString& nameOrPath, const QStringList& folders)
{
    // An existing file comes before a pack of the same name in the folders.
    if (QFileInfo(nameOrPath).isFile())
        return nameOrPath;
    for (const QString& folder : folders)
        for (const QString& name : packNames(folder))
            if (name.compare(nameOrPath, Qt::CaseInsensitive) == 0)
                return QDir(folder).filePath(name + QStringLiteral(".qlp"));
    return nameOrPath;
}

std::optional<QString> takeLanguageOption(QStringList& args)
{
    std::optional<QString> path;
    // A "-L" at the very end has no path after it and stays in args. After a removal i stands
    // still, because the next argument has moved into its place: "a -L x -l y" leaves "a" and
    // gives "y".
    for (qsizetype i = 0; i + 1 < args.size();) {
        if (isLanguageSwitch(args.at(i))) {
            path = args.at(i + 1);
            args.remove(i, 2);
        } else {
            ++i;
        }
    }
    return path;
}

QString settleStartPath(bool germanUser, const QStringList& folders, const std::optional<QString>& stored,
                        const std::optional<QString>& given)
{
    if (given)
        return packPathFor(*given, folders);
    // A stored empty path is a choice too, so it must not fall through to the English pack.
    if (stored)
        return *stored;
    return germanUser ? QString() : findEnglish(folders);
}

} // namespace langpack
