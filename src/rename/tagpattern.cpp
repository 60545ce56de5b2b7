/*
 * Builds file names and subfolders out of a pattern and a tag, and edits such patterns. A
 * PatternExpander walks the pattern once, inserting tag values and counting which codes had one;
 * spaces are then exchanged for the fill text. The expanded text still has backslashes between
 * folders, which tagPatternRelativePath splits into sanitized path parts. The last two functions
 * work on the pattern text itself, adding or removing a placeholder.
 */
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

// "Part 12 of 30" gives "12"; a text without digits gives an empty string, as both indexes then
// stand at its end.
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

// The album's disc number where it has more than one disc: empty for a
// single disc and where the tag does not say how many there are.
QString multiDiscNumber(const Ttagrec& tag)
{
    // toInt gives 0 for an empty or unreadable total, which therefore counts as a single disc.
    return tag.discTotal.toInt() > 1 ? tag.disc : QString();
}

QString placeholderValue(QChar letter, const Ttagrec& tag, int number)
{
    switch (letter.unicode()) {
    case 'N': return twoDigits(number);
    // A single character gets a leading zero, so a track "0" becomes the "00" that carriesTagValue
    // takes for no value.
    case 'T': return tag.track.size() == 1 ? QLatin1Char('0') + tag.track : tag.track;
    case 'S': return tag.title;
    case 'K': return tag.artist;
    case 'A': return tag.album;
    case 'C': return tag.comment;
    case 'J': return tag.year;
    case 'G': return genreName(tag.genre);
    case 'U': return firstDigitRun(tag.comment);
    case 'B': return tag.albumArtist.isEmpty() ? tag.artist : tag.albumArtist;
    case 'D': return multiDiscNumber(tag);
    default: return QString();
    }
}

bool isPlaceholder(QChar letter)
{
    // These letters must agree with the cases of placeholderValue. One that is only there would be
    // skipped in patterns; one that is only here would count as a code without a value.
    return QStringView(u"NTSKACJGUBD").contains(letter);
}

// Whether the tag gave the placeholder a value: a genre's "-" and a track's
// "00" stand for none.
bool carriesTagValue(QChar letter, const Ttagrec& tag, const QString& value)
{
    if (letter == QLatin1Char('G'))
        return isTableGenre(tag.genre);
    if (letter == QLatin1Char('T'))
        return !value.isEmpty() && value != QLatin1String("00");
    return !value.isEmpty();
}

// Expands a pattern, or the inside of an optional part "%[ ... %]", which is
// dropped when it holds placeholders and each of them came out without a
// value. A "%[" that is never closed, and a "%]" outside a part, expand to
// nothing, as any other unknown "%" pair does.
class PatternExpander {
public:
    // Pattern and tag are held by reference and must outlive the expander. The tag counters are
    // never reset, so an expander serves for one call of expandAll, and they mean something only
    // after it.
    PatternExpander(const QString& pattern, const Ttagrec& tag, int number)
        : pattern_(pattern), tag_(tag), number_(number)
    {
    }

    QString expandAll()
    {
        qsizetype i = 0;
        Counts counts;
        return expandFrom(i, false, counts);
    }
    bool hasTagCodes() const { return tagCodes_ > 0; }
    bool anyTagValue() const { return tagValues_ > 0; }

private:
    // The tally of one nesting level, which decides whether that part is dropped; tagCodes_ and
    // tagValues_ count over the whole pattern, dropped parts included.
    struct Counts {
        int codes = 0;
        int values = 0;
        bool closed = false;
    };

    // The position is shared by reference through all levels, so after an optional part the outer
    // level goes on right behind its "%]".
    QString expandFrom(qsizetype& i, bool inPart, Counts& counts)
    {
        QString out;
        while (i < pattern_.size()) {
            const QChar c = pattern_.at(i++);
            if (c != QLatin1Char('%')) {
                out += c;
                continue;
            }
            if (i == pattern_.size())
                break;
            const QChar letter = pattern_.at(i++);
            if (letter == QLatin1Char(']') && inPart) {
                counts.closed = true;
                return out;
            }
            if (letter == QLatin1Char('['))
                out += optionalPart(i, counts);
            else if (isPlaceholder(letter))
                out += placeholder(letter, counts);
        }
        return out;
    }

    QString optionalPart(qsizetype& i, Counts& outer)
    {
        Counts inner;
        const QString text = expandFrom(i, true, inner);
        // Inner counts go up even when the inner part is dropped. A value inside keeps the outer
        // part alive, and an outer part holding nothing but valueless parts is dropped with them.
        outer.codes += inner.codes;
        outer.values += inner.values;
        // "%[ (%J)%]" gives " (2004)" for that year and nothing without a year. A part without
        // placeholders keeps its text, and so does one that is never closed.
        return inner.closed && inner.codes > 0 && inner.values == 0 ? QString() : text;
    }

    QString placeholder(QChar letter, Counts& counts)
    {
        const QString value = placeholderValue(letter, tag_, number_);
        ++counts.codes;
        const bool fromTag = letter != QLatin1Char('N');
        // The running number always counts as a value, so a part containing "%N" is never dropped,
        // but it is left out of the tag counters because it does not come from the tag.
        const bool valued = fromTag ? carriesTagValue(letter, tag_, value) : true;
        counts.values += valued ? 1 : 0;
        tagCodes_ += fromTag ? 1 : 0;
        tagValues_ += fromTag && valued ? 1 : 0;
        return value;
    }

    const QString& pattern_;
    const Ttagrec& tag_;
    int number_;
    int tagCodes_ = 0;
    int tagValues_ = 0;
};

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

TagPatternExpansion expandTagPatternWithValues(const QString& pattern, const Ttagrec& tag, int number,
                                               const QString& fill)
{
    PatternExpander expander(pattern, tag, number);
    // Braced initializers are evaluated from left to right, so expandAll has filled the counters
    // before the other two are read. The order of these members matters.
    TagPatternExpansion e{expander.expandAll(), expander.hasTagCodes(), expander.anyTagValue()};
    // This runs on the expanded text and so reaches spaces from tag values as well as those typed
    // in the pattern.
    if (fill != QLatin1String(" "))
        e.text.replace(QLatin1Char(' '), fill);
    return e;
}

QString expandTagPattern(const QString& pattern, const Ttagrec& tag, int number, const QString& fill)
{
    return expandTagPatternWithValues(pattern, tag, number, fill).text;
}

QString tagPatternRelativePath(const QString& expanded, const QString& extension)
{
    const QStringList parts = expanded.split(QLatin1Char('\\'));
    QString path;
    // The check for harmless names comes last because trimming can turn " .. " into ".." and a
    // blank part into an empty one. The loop stops before the last part, which is the file name
    // and gets the extension.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        path += harmlessFolderName(trimSpaces(sanitizeFileName(parts.at(i)))) + QDir::separator();
    return path + trimSpaces(sanitizeFileName(parts.last())) + extension;
}

QString tagNameExtension(const QString& path, const QString& foreignFormat)
{
    // An empty foreignFormat means ".mp3", whatever the path ends in; otherwise the file's own
    // suffix is kept, and a file without one gets no dot either.
    if (foreignFormat.isEmpty())
        return QStringLiteral(".mp3");
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

QString tagPatternSubfolders(const QString& relativePath)
{
    // Without a separator lastIndexOf gives -1, so the result is empty; otherwise it keeps its
    // trailing separator.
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
    // The new text replaces the selection: in "%K - %S" with " - " selected (start 2, length 3),
    // "%A" gives "%K %A%S". The caret moves to the start of the gap, as its old place may no
    // longer exist.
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
    // Separators behind the placeholder go with it: "%N - %K" without "%N" becomes "%K". At the
    // end of the pattern only one space is taken off, so "%N %K" without "%K" becomes "%N".
    qsizetype end = at;
    while (end < out.size() && (out.at(end) == QLatin1Char(' ') || out.at(end) == QLatin1Char('-')))
        ++end;
    out.remove(at, end - at);
    if (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out;
}

} // namespace renaming
