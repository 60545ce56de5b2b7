/*
 * Fills a tag from a file name and its folder names in two stages: patterns cut the names into
 * lettered captures, then templates put the captures together into the tag's texts. All patterns
 * of one call append to the same list, the file name's first. Since a template takes the first
 * capture of a letter, the file name wins over the folders. A failed match does not stop the work;
 * it only turns the returned value to false.
 */
#include "rename/taggen.h"

#include <algorithm>

#include <QDir>

namespace renaming {

namespace {

// The end of a placeholder's text in name, given the pattern left after it.
qsizetype captureEnd(const QString& rest, const QString& name, bool keepExtension, bool& matched)
{
    const qsizetype next = rest.indexOf(QLatin1Char('%'));
    // The literal text up to the next placeholder. It is empty in three cases: nothing follows,
    // only literal text follows, or another placeholder follows at once.
    const QString sep = next < 0 ? QString() : rest.left(next);
    if (sep.isEmpty() && !rest.isEmpty()) {
        // Only literal text (or another placeholder right away) follows.
        const qsizetype at = name.indexOf(rest);
        // With two placeholders in a row the first one normally gets nothing, and that is no
        // mismatch: "%S%K" on "abc.mp3" gives S an empty text and K "abc".
        matched = matched && (at >= 0 || next == 0);
        return at < 0 ? 0 : at;
    }
    if (!sep.isEmpty()) {
        const qsizetype at = name.indexOf(sep);
        // A separator at the very start does not end the capture, which then runs on to the end of
        // the name. The same happens when the separator is absent, but only that counts as a
        // mismatch.
        if (at >= 1)
            return at;
        matched = matched && at == 0;
    }
    if (keepExtension)
        return name.size();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name.size() : dot;
}

bool isDecimal(const QString& s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void trimFill(QString& s, const QString& fill)
{
    // A fill of no or several characters trims nothing. With "_" the text "__Title_" becomes
    // "Title", and a text of fill characters alone becomes empty.
    if (fill.size() != 1)
        return;
    const QChar c = fill.at(0);
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s.at(b) == c)
        ++b;
    while (e > b && s.at(e - 1) == c)
        --e;
    s = s.mid(b, e - b);
}

QString lastComponent(const QString& folder)
{
    QString f = folder;
    // The size test keeps a lone root separator, for which the result is an empty name.
    while (f.size() > 1 && f.endsWith(QDir::separator()))
        f.chop(1);
    return f.mid(f.lastIndexOf(QDir::separator()) + 1);
}

QString parentFolder(const QString& folder)
{
    QString f = folder;
    while (f.size() > 1 && f.endsWith(QDir::separator()))
        f.chop(1);
    const qsizetype i = f.lastIndexOf(QDir::separator());
    // The root is its own parent, so climbing further than the path is deep stays there.
    return i <= 0 ? QString(QDir::separator()) : f.left(i);
}

} // namespace

bool matchNamePattern(const QString& pattern, const QString& name, Captures& captures, bool keepExtension)
{
    QString pat = pattern;
    QString nm = name;
    bool matched = true;
    qsizetype p;
    // Each round handles the first placeholder left and cuts it off the pattern. A capture stays
    // in nm until the next round removes it along with the literal after it: for "%K - %S" on
    // "Artist - Title.mp3", K takes "Artist", then 9 characters go and S takes "Title". An empty
    // pattern adds no capture and counts as matched.
    while ((p = pat.indexOf(QLatin1Char('%'))) >= 0) {
        captures.append(Texpstrarr{});
        Texpstrarr& cap = captures.last();
        const QString prefix = pat.left(p);
        if (p == pat.size() - 1) {
            // This was the only "%" left, so removing it ends the loop.
            pat.remove(p, 1);
            continue;
        }
        cap.letter = pat.at(p + 1);
        if (!prefix.isEmpty()) {
            const qsizetype at = nm.indexOf(prefix);
            if (at >= 0)
                nm.remove(0, at + prefix.size());
            else
                matched = false;
        }
        pat.remove(0, p + 2);
        cap.text = nm.left(captureEnd(pat, nm, keepExtension, matched));
    }
    return matched;
}

QString expandTemplate(const QString& templ, const Captures& captures)
{
    QString out;
    for (qsizetype i = 0; i < templ.size(); ++i) {
        if (templ.at(i) != QLatin1Char('%')) {
            out += templ.at(i);
            continue;
        }
        if (i + 1 == templ.size())
            break;
        const QChar letter = templ.at(++i);
        for (const Texpstrarr& c : captures)
            if (c.letter == letter) {
                out += c.text;
                break;
            }
    }
    return out;
}

bool isOldTemplate(const QString& templ)
{
    return templ.compare(QLatin1String("%old"), Qt::CaseInsensitive) == 0;
}

bool parseNameToTag(const QString& fileName, const QString& folder, Ttagrec& tag, const NameParsing& parsing)
{
    const QString oldYear = tag.year;
    const QString oldTrack = tag.track;
    Captures caps;
    bool matched = true;
    QString tTitle, tArtist, tAlbum, tComment, tYear, tTrack;
    if (parsing.presets) {
        const Tname2tagrec& p = parsing.preset;
        // With &= all three calls run even after a mismatch; && would skip the later ones and lose
        // their captures.
        matched &= matchNamePattern(p.filename, fileName, caps, false);
        matched &= matchNamePattern(p.dir1, lastComponent(parentFolder(folder)), caps, true);
        matched &= matchNamePattern(p.dir2, lastComponent(folder), caps, true);
        tTitle = p.tagtitel, tArtist = p.tagartist, tAlbum = p.tagalbum;
        tComment = p.tagcomment, tYear = p.tagyear, tTrack = p.tagtrack;
    } else {
        QString name = fileName;
        QString dir = folder;
        // Each backslash in the pattern brings one more folder into the name. With two of them,
        // "01.mp3" in "/m/Artist/Album" becomes "Artist\Album\01.mp3", joined by backslashes on
        // every platform because the pattern uses them.
        for (qsizetype i = parsing.fastTag.count(QLatin1Char('\\')); i > 0; --i) {
            name = lastComponent(dir) + QLatin1Char('\\') + name;
            dir = parentFolder(dir);
        }
        matched = matchNamePattern(parsing.fastTag, name, caps, false);
        tTitle = QStringLiteral("%S"), tArtist = QStringLiteral("%K"), tAlbum = QStringLiteral("%A");
        tComment = QStringLiteral("%C"), tYear = QStringLiteral("%J"), tTrack = QStringLiteral("%N");
    }
    tag.title = expandTemplate(tTitle, caps);
    tag.artist = expandTemplate(tArtist, caps);
    tag.album = expandTemplate(tAlbum, caps);
    tag.comment = expandTemplate(tComment, caps);
    // The cut comes before the test for digits: "2004-05" is kept as "2004", while a track "12/14"
    // is cut to "12/" and the old track stays.
    tag.year = expandTemplate(tYear, caps).left(4);
    tag.track = expandTemplate(tTrack, caps).left(3);
    if (!isDecimal(tag.year))
        tag.year = oldYear;
    if (!isDecimal(tag.track))
        tag.track = oldTrack;
    for (QString* s : {&tag.album, &tag.title, &tag.comment, &tag.artist})
        trimFill(*s, parsing.fill);
    return matched;
}

QList<UnknownNameCode> unknownQuickPatternCodes(const QString& pattern)
{
    static const QString known = QStringLiteral("SKACJN");
    QList<UnknownNameCode> unknown;
    for (qsizetype i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern.at(i) != QLatin1Char('%'))
            continue;
        // Stepping over the letter keeps the pairs as matchNamePattern reads them: in "%%S" the
        // code is "%" and the S is plain text.
        const QChar letter = pattern.at(++i);
        if (known.contains(letter)
            || std::any_of(unknown.begin(), unknown.end(), [&](const UnknownNameCode& u) { return u.letter == letter; }))
            continue;
        QChar meant;
        // "%s" suggests S and "%T" suggests N, while "%x" gets no suggestion.
        if (letter == QLatin1Char('T'))
            meant = QLatin1Char('N');
        else if (known.contains(letter.toUpper()))
            meant = letter.toUpper();
        unknown.append({letter, meant});
    }
    return unknown;
}

} // namespace renaming
