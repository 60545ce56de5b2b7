/*
 * Turns option texts and command-line words into the TagFormat that tag readers and writers
 * follow. The two parsers answer nullopt for a text they do not know, and fromOptions then picks
 * the fallback field by field.
 */
#include "metadata/tagformat.h"

#include "config/options.h"

namespace tagformat {

using namespace tagoptions;

std::optional<TagWrite> writeModeOf(const QString& text)
{
    const QString t = text.trimmed();
    // The option's own texts match in any case, the CLI word only in lower case.
    if (t.compare(kWriteExisting, Qt::CaseInsensitive) == 0 || t == QLatin1String("existing"))
        return Id3v2Write::Existing;
    if (t.compare(kWriteAlways, Qt::CaseInsensitive) == 0 || t.compare(kWriteAlwaysBefore, Qt::CaseInsensitive) == 0
        || t == QLatin1String("always"))
        return Id3v2Write::Always;
    if (t.compare(kWriteNever, Qt::CaseInsensitive) == 0 || t == QLatin1String("never"))
        return Id3v2Write::Never;
    return std::nullopt;
}

std::optional<int> newTagMajorOf(const QString& text)
{
    // Lower-casing comes first, so that one leading "V" goes too: " V2.4 " becomes "2.4" and gives
    // 4.
    QString t = text.trimmed().toLower();
    if (t.startsWith(QLatin1Char('v')))
        t.remove(0, 1);
    if (t == QLatin1String("2.3"))
        return 3;
    if (t == QLatin1String("2.4"))
        return 4;
    return std::nullopt;
}

TagFormat fromOptions(const Options& options)
{
    TagFormat f;
    f.readId3v2 = options.id3v2lesen;
    // An unknown text gives Always here, not the Never of a default TagFormat.
    f.writeId3v2 = writeModeOf(options.id3v2schreiben).value_or(Id3v2Write::Always);
    f.newId3v2Major = newTagMajorOf(options.id3v2version).value_or(3);
    f.writeId3v1 = writeModeOf(options.id3v1schreiben).value_or(Id3v1Write::Always);
    f.codec = TagCodec::byName(options.id3v1zeichensatz).value_or(TagCodec());
    return f;
}

} // namespace tagformat
