#include "rename/transforms.h"

#include <QLocale>

namespace renaming {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isCapital(QChar c) { return c >= u'A' && c <= u'Z'; }
bool isLowerAscii(QChar c) { return c >= u'a' && c <= u'z'; }
bool isOpening(QChar c) { return c == u'(' || c == u'['; }
bool isClosing(QChar c) { return c == u')' || c == u']'; }
bool isWordBreak(QChar c) { return c == u' ' || c == u'(' || c == u'-' || c == u'[' || isDigit(c); }
bool isSpaceOrDash(QChar c) { return c == u' ' || c == u'-'; }

// Upper-casing a single letter is plain ASCII on purpose: "ä" stays as it is.
QChar asciiUpper(QChar c) { return isLowerAscii(c) ? QChar(c.unicode() - (u'a' - u'A')) : c; }

// Positions in names count characters; one outside the BMP takes two code
// units, and cutting between them would leave a name no file system takes
// as written.
bool startsPair(const QString& s, qsizetype i)
{
    return s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate();
}

qint64 characterCount(const QString& s)
{
    qint64 n = 0;
    for (qsizetype i = 0; i < s.size(); i += startsPair(s, i) ? 2 : 1)
        ++n;
    return n;
}

// The code unit where character number chars (from 0) starts; the end of s
// beyond its last character.
qsizetype unitIndex(const QString& s, qint64 chars)
{
    qsizetype i = 0;
    for (qint64 c = 0; c < chars && i < s.size(); ++c)
        i += startsPair(s, i) ? 2 : 1;
    return i;
}

} // namespace

QString extensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

QString replaceAll(const QString& name, const QString& x, const QString& y)
{
    if (x.isEmpty())
        return name;
    // Scanning resumes behind each inserted y, so the rest of the current name
    // is always the original's tail: the protected dot is the original's
    // fourth character from the end.
    const qsizetype protectedDot = x == QLatin1String(".") ? name.size() - 4 : -1;
    QString out;
    qsizetype from = 0;
    for (qsizetype at = name.indexOf(x); at >= 0; at = name.indexOf(x, at + (at == protectedDot ? 1 : x.size()))) {
        if (at == protectedDot)
            continue;
        if (out.isNull())
            out.reserve(name.size() + 16);
        out.append(QStringView(name).mid(from, at - from));
        out.append(y);
        from = at + x.size();
    }
    if (out.isNull())
        return name;
    out.append(QStringView(name).mid(from));
    return out;
}

QString replaceFirst(const QString& name, const QString& x, const QString& y)
{
    if (x.isEmpty())
        return name;
    const qsizetype at = name.indexOf(x);
    if (at < 0)
        return name;
    QString out = name;
    return out.replace(at, x.size(), y);
}

QString removeGroupName(const QString& name)
{
    const qsizetype len = name.size();
    const QString ext = extensionOf(name);
    // 1-based positions as in the rule: p is where the extension first occurs.
    const qsizetype p = ext.isEmpty() ? len : name.indexOf(ext) + 1;
    const qsizetype g = p >= 1 ? name.lastIndexOf(u'-', p - 1) + 1 : 0;
    if (g <= 0 || g == len || p - g + 1 > 6 || name.at(g) == u' ')
        return name;
    qsizetype end = g - 1;
    while (end < len && name.at(end) != u'.')
        ++end;
    QString out = name;
    return out.remove(g - 1, end - (g - 1));
}

QString cutToNumber(const QString& name)
{
    for (qsizetype k = 0; k + 2 < name.size(); ++k) {
        if (isDigit(name.at(k)) && isDigit(name.at(k + 1)))
            return name.mid(k);
    }
    return name;
}

namespace {

QString unbracketNumbersFront(QString s)
{
    if (!s.isEmpty() && isOpening(s.at(0)))
        s.remove(0, 1);
    // The third character is tested whether or not a bracket went first.
    if (s.size() >= 3 && isClosing(s.at(2)))
        s.remove(2, 1);
    return s;
}

QString unbracketNumbersAnywhere(QString s)
{
    for (qsizetype i = 0; i + 3 < s.size(); ++i) {
        if (isOpening(s.at(i)) && isDigit(s.at(i + 1)) && isDigit(s.at(i + 2)) && isClosing(s.at(i + 3))) {
            s.remove(i + 3, 1);
            s.remove(i, 1);
        }
    }
    return s;
}

// Deletes the first closing bracket from 0-based index i on; the search
// stops at the fifth character from the end to keep the extension out of reach.
void removeClosingFrom(QString& s, qsizetype i)
{
    if (i >= s.size())
        return;
    while (!isClosing(s.at(i)) && i + 1 < s.size() - 4)
        ++i;
    if (isClosing(s.at(i)))
        s.remove(i, 1);
}

QString unbracketAllAnywhere(QString s)
{
    if (s.isEmpty())
        return s;
    qsizetype i = 0;
    while (!isOpening(s.at(i)) && i + 1 < s.size() - 4)
        ++i;
    if (isOpening(s.at(i)))
        s.remove(i, 1);
    removeClosingFrom(s, i);
    return s;
}

// Only a bracket that opens the name goes, together with the first closing
// bracket after it.
QString unbracketAllFront(QString s)
{
    if (s.isEmpty() || !isOpening(s.at(0)))
        return s;
    s.remove(0, 1);
    removeClosingFrom(s, 0);
    return s;
}

} // namespace

QString unbracket(const QString& name, bool all, bool frontOnly)
{
    if (all)
        return frontOnly ? unbracketAllFront(name) : unbracketAllAnywhere(name);
    return frontOnly ? unbracketNumbersFront(name) : unbracketNumbersAnywhere(name);
}

QString collapseSpaces(const QString& name)
{
    if (!name.contains(QLatin1String("  ")))
        return name;
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name.at(i) == u' ' && i + 1 < name.size() && name.at(i + 1) == u' ')
            continue;
        out.append(name.at(i));
    }
    return out;
}

QString padNumber(const QString& name)
{
    if (!name.isEmpty() && isDigit(name.at(0)) && (name.size() == 1 || !isDigit(name.at(1))))
        return QLatin1Char('0') + name;
    return name;
}

QString insertBeforeCapitals(const QString& name, const QString& text)
{
    // Scanning resumes behind the capital, so the current position always
    // sits on the original's next character, and the original's last
    // character is never examined.
    QString out;
    out.reserve(name.size() + 8 * text.size());
    for (qsizetype j = 0; j < name.size(); ++j) {
        if (j + 1 < name.size() && isCapital(name.at(j)))
            out.append(text);
        out.append(name.at(j));
    }
    return out;
}

QString insertOrDeleteAt(const QString& name, qint64 count, qint64 position, bool deleteChars,
                         const QString& fill)
{
    const qint64 len = characterCount(name);
    if (deleteChars) {
        if (position < 1 || position > len || count <= 0)
            return name;
        const qsizetype from = unitIndex(name, position - 1);
        const qsizetype to = unitIndex(name, position - 1 + qMin(count, len - position + 1));
        QString out = name;
        return out.remove(from, to - from);
    }
    if (count <= 0 || fill.isEmpty())
        return name;
    const qsizetype at = unitIndex(name, qBound<qint64>(1, position, len + 1) - 1);
    const qint64 times = qMin(count, kMaxInsertedChars / fill.size() + 1);
    QString out = name;
    return out.insert(at, fill.repeated(times));
}

QString swapArtistTitle(const QString& name, const QString& fill, const QString& separator)
{
    const qsizetype len = name.size();
    if (len == 0 || separator.size() != 1)
        return name;
    // 0-based throughout: "i < length" of the rule is i + 1 < len here.
    qsizetype i = 0;
    while (i + 1 < len && isDigit(name.at(i)))
        ++i;
    if (name.at(i) == u' ')
        ++i;
    const qsizetype start = i;
    qsizetype j = start;
    while (j + 1 < len && name.at(j) != separator.at(0))
        ++j;
    if (j + 1 >= len)
        return name;

    const QChar sep = separator.at(0);
    auto isSpacer = [&](QChar c) { return c == sep || (!fill.isEmpty() && c == fill.at(0)); };
    qsizetype artistEnd = j;
    while (artistEnd > start && isSpacer(name.at(artistEnd - 1)))
        --artistEnd;
    const QString artist = name.mid(start, artistEnd - start);
    QString s = name;
    s.remove(start, artist.size());
    qsizetype gapEnd = start;
    while (gapEnd < s.size() && isSpacer(s.at(gapEnd)))
        ++gapEnd;
    const QString gap = s.mid(start, gapEnd - start);
    s.remove(start, gap.size());
    return s.insert(s.size() - extensionOf(s).size(), gap + artist);
}

QString addToNumber(const QString& name, qint64 n)
{
    if (name.size() < 2)
        return name;
    // Two characters: a digit pair, a blank or a sign before one digit.
    const QChar a = name.at(0);
    const QChar b = name.at(1);
    if (!isDigit(b) || !(isDigit(a) || a == u' ' || a == u'+' || a == u'-'))
        return name;
    qint64 v = b.unicode() - u'0';
    if (isDigit(a))
        v += 10 * (a.unicode() - u'0');
    else if (a == u'-')
        v = -v;
    const qint64 sum = v + n;
    // Two digits for 0 to 9; a "0" before a minus sign would be no number.
    const QString number = (sum >= 0 && sum < 10 ? QStringLiteral("0") : QString()) + QString::number(sum);
    return number + QStringView(name).mid(2);
}

namespace {

enum class CaseMode { None, Sentence, Words, Upper, Lower };

CaseMode caseModeOf(const QString& m)
{
    if (m.size() < 2)
        return CaseMode::None;
    if (m.size() == 3 && isCapital(m.at(0)) && isLowerAscii(m.at(1)) && isLowerAscii(m.at(2)))
        return CaseMode::Sentence;
    if (isCapital(m.at(0)) && isLowerAscii(m.at(1)))
        return CaseMode::Words;
    if (isCapital(m.at(0)) && isCapital(m.at(1)))
        return CaseMode::Upper;
    if (isLowerAscii(m.at(0)) && isLowerAscii(m.at(1)))
        return CaseMode::Lower;
    return CaseMode::None;
}

// Sentence case: a segment runs to the next "-"; a lower-case "i" standing
// alone between blanks or dashes is the word "I".
void sentenceSegment(const QString& s, qsizetype& i, QString& out)
{
    const qsizetype len = s.size();
    while (i < len && s.at(i) != u'-') {
        const QChar c = s.at(i);
        if (c == u'i' && i + 1 < len && isSpaceOrDash(s.at(i - 1)) && isSpaceOrDash(s.at(i + 1)))
            out.append(u'I');
        else
            out.append(c.toLower());
        ++i;
    }
    if (i + 1 < len && s.at(i) == u'-') {
        while (i + 1 < len && isSpaceOrDash(s.at(i)))
            out.append(s.at(i++));
    }
}

void wordSegment(const QString& s, qsizetype& i, QString& out)
{
    const qsizetype len = s.size();
    while (i < len && !isWordBreak(s.at(i)))
        out.append(s.at(i++).toLower());
    if (i + 1 < len && isWordBreak(s.at(i))) {
        while (i + 1 < len && isWordBreak(s.at(i)))
            out.append(s.at(i++));
    }
}

QString segmentCase(const QString& s, bool sentence)
{
    const qsizetype len = s.size();
    qsizetype i = 0;
    while (i + 1 < len && isWordBreak(s.at(i)))
        ++i;
    if (i + 1 >= len)
        return s;
    QString out;
    out.reserve(len);
    out.append(QStringView(s).left(i));
    while (i < len) {
        out.append(asciiUpper(s.at(i++)));
        if (sentence)
            sentenceSegment(s, i, out);
        else
            wordSegment(s, i, out);
    }
    return out;
}

} // namespace

QString changeCase(const QString& name, const QString& mode)
{
    switch (caseModeOf(mode)) {
    case CaseMode::Sentence:
        return segmentCase(name, true);
    case CaseMode::Words:
        return segmentCase(name, false);
    case CaseMode::Upper:
        return QLocale::system().toUpper(name);
    case CaseMode::Lower:
        return QLocale::system().toLower(name);
    case CaseMode::None:
        break;
    }
    return name;
}

QString padSeparators(const QString& name, const QString& fill, const QString& separator)
{
    return replaceAll(name, separator, fill + separator + fill);
}

} // namespace renaming
