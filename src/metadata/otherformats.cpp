/*
 * Picks a TagLib reader from the format name and copies what it finds into the tag record in two
 * steps. readOtherFormatTag gets the file from opened, then take fills the common fields and
 * takeForNames adds album artist and disc part from the property map. The record is first written
 * once the file has proved valid, so a false result leaves it as it was.
 */
#include "metadata/otherformats.h"

#include "metadata/discpart.h"
#include "metadata/genres.h"

#include <QFile>

#include <taglib/flacfile.h>
#include <taglib/mp4file.h>
#include <taglib/oggflacfile.h>
#include <taglib/opusfile.h>
#include <taglib/tag.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>

#include <memory>

namespace {

QString fromTagLibText(const TagLib::String& s)
{
    // The true asks TagLib for UTF-8, which is what fromStdString expects.
    return QString::fromStdString(s.to8Bit(true));
}

// A genre text: the number of the table's entry of that name, else none.
int genreNumberOf(const QString& text)
{
    const std::optional<int> n = genreByName(text);
    return n && *n < kGenreUndefined ? *n : kGenreNone;
}

void take(const TagLib::Tag& t, Ttagrec& tag)
{
    tag.title = fromTagLibText(t.title());
    tag.artist = fromTagLibText(t.artist());
    tag.album = fromTagLibText(t.album());
    tag.comment = fromTagLibText(t.comment());
    // A year of 0 means none and becomes empty text, while a track of 0 stays "0".
    tag.year = t.year() > 0 ? QString::number(t.year()) : QString();
    tag.track = QString::number(t.track());
    tag.genre = genreNumberOf(fromTagLibText(t.genre()));
}

// The values names use and the common fields do not carry.
void takeForNames(const TagLib::PropertyMap& properties, Ttagrec& tag)
{
    // A key may hold several values; the first counts, and a missing key or empty list gives empty
    // text.
    const auto first = [&](const char* key) {
        const auto it = properties.find(key);
        return it == properties.end() || it->second.isEmpty() ? QString() : fromTagLibText(it->second.front());
    };
    tag.albumArtist = first("ALBUMARTIST");
    const QString total = first("DISCTOTAL");
    // DISCTOTAL wins over TOTALDISCS when both are present.
    setDiscPart(first("DISCNUMBER"), tag, total.isEmpty() ? first("TOTALDISCS") : total);
}

// The file opened as the first of the kinds that fits, with the name of that kind.
std::pair<std::unique_ptr<TagLib::File>, QString> opened(const QByteArray& name, const QString& format)
{
    // Turns a file TagLib could not parse into null, so callers need one test.
    const auto valid = [](std::unique_ptr<TagLib::File> f) { return f && f->isValid() ? std::move(f) : nullptr; };
    if (format == QLatin1String("FLAC"))
        return {valid(std::make_unique<TagLib::FLAC::File>(name.constData(), false)), QStringLiteral("FLAC")};
    if (format == QLatin1String("MP4/M4A"))
        return {valid(std::make_unique<TagLib::MP4::File>(name.constData(), false)), QStringLiteral("MP4")};
    if (format != QLatin1String("Ogg"))
        return {std::unique_ptr<TagLib::File>(), QString()};
    if (auto f = valid(std::make_unique<TagLib::Ogg::Vorbis::File>(name.constData(), false)))
        return {std::move(f), QStringLiteral("Ogg Vorbis")};
    if (auto f = valid(std::make_unique<TagLib::Ogg::Opus::File>(name.constData(), false)))
        return {std::move(f), QStringLiteral("Opus")};
    // The last Ogg attempt may yield null beside a kind name, so the file must be checked before
    // the kind is used.
    return {valid(std::make_unique<TagLib::Ogg::FLAC::File>(name.constData(), false)), QStringLiteral("Ogg FLAC")};
}

} // namespace

bool readOtherFormatTag(const QString& path, const QString& format, Ttagrec& tag)
{
    const auto [file, kind] = opened(QFile::encodeName(path), format);
    if (!file || !file->tag())
        return false;
    take(*file->tag(), tag);
    takeForNames(file->properties(), tag);
    tag.otherFormat = kind;
    return true;
}
