#include "metadata/tagformat.h"

#include "config/options.h"

namespace tagformat {

using namespace tagoptions;

std::optional<Id3v2Write> writeModeOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(kWriteExisting, Qt::CaseInsensitive) == 0 || t == QLatin1String("existing"))
        return Id3v2Write::Existing;
    if (t.compare(kWriteAlways, Qt::CaseInsensitive) == 0 || t == QLatin1String("always"))
        return Id3v2Write::Always;
    if (t.compare(kWriteNever, Qt::CaseInsensitive) == 0 || t == QLatin1String("never"))
        return Id3v2Write::Never;
    return std::nullopt;
}

TagFormat fromOptions(const Options& options)
{
    TagFormat f;
    f.readId3v2 = options.id3v2lesen;
    f.writeId3v2 = writeModeOf(options.id3v2schreiben).value_or(Id3v2Write::Existing);
    f.codec = TagCodec::byName(options.id3v1zeichensatz).value_or(TagCodec());
    return f;
}

} // namespace tagformat
