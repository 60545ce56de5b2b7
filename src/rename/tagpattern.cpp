#include "rename/tagpattern.h"

#include "metadata/genres.h"
#include "undo/sanitize.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace renaming {

namespace {

QString twoDigits(int n)
{
    return n < 10 ? QLatin1Char('0') + QString::number(n) : QString::number(n);
}

QString firstDigitRun(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && !(text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9')))
        ++i;
    qsizetype end = i;
    while (end < text.size() && text.at(end) >= QLatin1Char('0') && text.at(end) <= QLatin1Char('9'))
        ++end;
    return text.mid(i, end - i);
}

QString placeholderValue(QChar letter, const Ttagrec& tag, int number)
{
    switch (letter.unicode()) {
    case 'N': return twoDigits(number);
    case 'T': return tag.track.size() == 1 ? QLatin1Char('0') + tag.track : tag.track;
    case 'S': return tag.title;
    case 'K': return tag.artist;
    case 'A': return tag.album;
    case 'C': return tag.comment;
    case 'J': return tag.year;
    case 'G': return genreName(tag.genre);
    case 'U': return firstDigitRun(tag.comment);
    default: return QString();
    }
}

// A tag is outside text: a subfolder part that names the folder itself or
// its parent, or nothing at all, would take the file out of (or nowhere
// below) its own folder, so it becomes a plain "_" folder instead.
QString harmlessFolderName(const QString& part)
{
    return part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") ? QStringLiteral("_") : part;
}

QString trimSpaces(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

} // namespace

QString expandTagPattern(const QString& pattern, const Ttagrec& tag, int number, const QString& fill)
{
    QString out;
    out.reserve(pattern.size() + 64);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) != QLatin1Char('%')) {
            out += pattern.at(i);
            continue;
        }
        if (i + 1 == pattern.size())
            break;
        out += placeholderValue(pattern.at(++i), tag, number);
    }
    if (fill != QLatin1String(" "))
        out.replace(QLatin1Char(' '), fill);
    return out;
}

QString tagPatternRelativePath(const QString& expanded, const QString& extension)
{
    const QStringList parts = expanded.split(QLatin1Char('\\'));
    QString path;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        path += harmlessFolderName(trimSpaces(sanitizeFileName(parts.at(i)))) + QDir::separator();
    return path + trimSpaces(sanitizeFileName(parts.last())) + extension;
}

QString tagNameExtension(const QString& path, const QString& foreignFormat)
{
    if (foreignFormat.isEmpty())
        return QStringLiteral(".mp3");
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

QString tagPatternSubfolders(const QString& relativePath)
{
    return relativePath.left(relativePath.lastIndexOf(QDir::separator()) + 1);
}

bool hasPlaceholder(const QString& pattern, QChar letter)
{
    return pattern.contains(QLatin1Char('%') + QString(letter));
}

} // namespace renaming

namespace renaming {

QString insertPlaceholder(const QString& pattern, const QString& placeholder, bool once, bool hadFocus, int caret,
                          int selStart, int selLength)
{
    if (once && pattern.contains(placeholder))
        return pattern;
    const QString text = pattern.isEmpty() ? placeholder : QLatin1Char(' ') + placeholder;
    if (!hadFocus)
        return pattern + text;
    QString out = pattern;
    if (selLength > 0 && selStart >= 0 && selStart <= out.size()) {
        out.remove(selStart, selLength);
        caret = selStart;
    }
    out.insert(std::clamp<qsizetype>(caret, 0, out.size()), text);
    return out;
}

QString removePlaceholder(const QString& pattern, const QString& placeholder)
{
    QString out = pattern;
    const qsizetype at = out.indexOf(placeholder);
    if (at < 0)
        return out;
    out.remove(at, placeholder.size());
    qsizetype end = at;
    while (end < out.size() && (out.at(end) == QLatin1Char(' ') || out.at(end) == QLatin1Char('-')))
        ++end;
    out.remove(at, end - at);
    if (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out;
}

} // namespace renaming
