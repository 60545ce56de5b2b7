#include "metadata/tagchangetext.h"

#include "metadata/genres.h"
#include "metadata/id3v1.h"

namespace {

// The tags of a file made of head and tail alone: the audio between them
// plays no part in what the readers find. The gap keeps the trailing
// readers from taking head bytes for a tag.
Ttagrec tagsOf(const QByteArray& head, const QByteArray& tail, const TagFormat& format)
{
    TagFile bytes;
    bytes.openBytes(head + QByteArray(256, '\0') + tail);
    Ttagrec tag;
    readTagFrom(bytes, tag, format);
    return tag;
}

QString quoted(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// No genre and the ID3v1 "undefined" one read the same to a user.
QString genreText(int genre)
{
    return genre < 0 || genre >= kGenreUndefined ? QString() : genreName(genre);
}

QString trackText(const QString& track)
{
    return track == QLatin1String("0") ? QString() : track;
}

void presence(QStringList& out, const QString& name, bool before, bool after)
{
    if (before != after)
        out << name + (after ? QStringLiteral(" tag added") : QStringLiteral(" tag removed"));
}

} // namespace

QStringList describeTagChange(const TagChange& change, const TagFormat& format)
{
    TagFormat reading = format;
    reading.readId3v2 = true;
    const Ttagrec a = tagsOf(change.oldHead, change.oldTail, reading);
    const Ttagrec b = tagsOf(change.newHead, change.newTail, reading);
    QStringList out;
    if (change.oldHead.startsWith("RIFF") && change.newHead.isEmpty())
        out << QStringLiteral("RIFF header removed (%1 bytes)").arg(change.oldHead.size());
    presence(out, QStringLiteral("ID3v2"), a.id3v2Version != 0, b.id3v2Version != 0);
    presence(out, QStringLiteral("Lyrics3"), a.lyricsKind != 0, b.lyricsKind != 0);
    presence(out, QStringLiteral("ID3v1"), a.hasId3v1, b.hasId3v1);
    const struct {
        const char* name;
        QString before;
        QString after;
    } fields[] = {
        {"title", a.title, b.title},           {"artist", a.artist, b.artist},
        {"album", a.album, b.album},           {"year", a.year, b.year},
        {"comment", a.comment, b.comment},     {"track", trackText(a.track), trackText(b.track)},
        {"genre", genreText(a.genre), genreText(b.genre)},
        {"author", a.author, b.author},        {"info", a.info, b.info},
        {"lyrics", a.lyrics, b.lyrics},        {"images", a.images, b.images},
    };
    for (const auto& f : fields)
        if (f.before != f.after)
            out << QLatin1String(f.name) + QStringLiteral(": ") + quoted(f.before) + QStringLiteral(" -> ")
                       + quoted(f.after);
    return out;
}
