/*
 * Takes the disc title and the track titles out of an xmcd entry and makes them usable as parts of
 * file names. fieldStart finds a field at the start of a line, lineAt and cddbFieldText cut its
 * value out, and asNamePart finishes the parts meant for names. No state is kept between calls.
 */
#include "cddb/xmcdentry.h"

#include "undo/sanitize.h"

namespace {

// Where field (e.g. "TTITLE3") begins a line of the entry; -1 when no line
// does. Matching whole field names at line starts keeps "TTITLE1" from
// finding "TTITLE10" or text inside a title.
qsizetype fieldStart(const QString& entry, const QString& field, qsizetype from = 0)
{
    const QString key = field + u'=';
    for (qsizetype at = entry.indexOf(key, from); at >= 0; at = entry.indexOf(key, at + 1))
        if (at == 0 || entry.at(at - 1) == u'\n' || entry.at(at - 1) == u'\r')
            return at;
    return -1;
}

QString asNamePart(QString text)
{
    // Slashes go first, so "AC/DC" reaches sanitizeFileName as "AC-DC".
    text.replace(u'/', u'-');
    return sanitizeFileName(text);
}

QString lineAt(const QString& entry, qsizetype start, qsizetype* next)
{
    qsizetype end = entry.indexOf(u'\n', start);
    // A last line without a line end puts *next one past the size, which ends the loop in
    // xmcdDiscTitle.
    if (end < 0)
        end = entry.size();
    *next = end + 1;
    QString line = entry.mid(start, end - start);
    if (line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

} // namespace

QString cddbFieldText(const QString& stretch)
{
    QString text = stretch;
    text.remove(u'\r');
    text.remove(u'\n');
    text.remove(0, text.indexOf(u'=') + 1);
    const qsizetype more = text.indexOf(QLatin1String("TTITLE"));
    if (more >= 0) {
        // The lines "TTITLE0=Long na" and "TTITLE0=me" have become "Long naTTITLE0=me" by now;
        // cutting the second field name through its "=" leaves "Long name". Without an "=" the cut
        // runs to the end.
        const qsizetype eq = text.indexOf(u'=', more);
        text.remove(more, (eq < 0 ? text.size() : eq + 1) - more);
    }
    return asNamePart(text);
}

QString trimSpaces(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == u' ')
        ++b;
    while (e > b && text.at(e - 1) == u' ')
        --e;
    return text.mid(b, e - b);
}

XmcdDiscTitle xmcdDiscTitle(const QString& entry)
{
    XmcdDiscTitle t;
    qsizetype at = fieldStart(entry, QStringLiteral("DTITLE"));
    while (at >= 0 && at < entry.size()) {
        qsizetype next = 0;
        const QString line = lineAt(entry, at, &next);
        if (!line.startsWith(QLatin1String("DTITLE=")))
            break;
        t.value += line.mid(7);
        at = next;
    }
    // The blank in each pattern protects slashes inside a name: in "AC/DC / Back" they match at 5
    // and 6, so the artist is "AC/DC" and the album starts at 6 + 2 = 8.
    const qsizetype slash = t.value.indexOf(QLatin1String(" /"));
    const qsizetype slashBlank = t.value.indexOf(QLatin1String("/ "));
    t.artist = slash < 0 ? QString() : asNamePart(t.value.left(slash));
    // Without " / " the whole title is the album.
    t.album = slashBlank < 0 || slash < 0 ? asNamePart(t.value) : asNamePart(t.value.mid(slashBlank + 2));
    t.folderTitle = asNamePart(t.value);
    return t;
}

QStringList xmcdTrackTitles(const QString& entry, int n)
{
    QStringList titles;
    titles.reserve(n);
    for (int i = 0; i < n; ++i) {
        const qsizetype start = fieldStart(entry, QStringLiteral("TTITLE%1").arg(i));
        if (start < 0) {
            // The empty title keeps index i standing for file i.
            titles << QString();
            continue;
        }
        // A track the disc lacks ends at the extended data like the last one.
        qsizetype end = i + 1 < n ? fieldStart(entry, QStringLiteral("TTITLE%1").arg(i + 1), start) : -1;
        if (end < 0)
            end = fieldStart(entry, QStringLiteral("EXTD"), start);
        if (end < 0)
            end = entry.size();
        titles << cddbFieldText(entry.mid(start, end - start));
    }
    return titles;
}
