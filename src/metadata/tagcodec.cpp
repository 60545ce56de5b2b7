#include "metadata/tagcodec.h"

#include "config/cp1252.h"
#include "config/tagoptions.h"
#include "platform/codepage.h"

namespace {

struct CodePage {
    const char* name;
    const char* system;
    bool doubleByte;
};

// Shift-JIS as Windows writes it (code page 932), which is what old tags hold.
constexpr CodePage kCodePages[] = {
    {"Windows-1252", "", false},   {"Windows-1250", "CP1250", false}, {"Windows-1251", "CP1251", false},
    {"Windows-1253", "CP1253", false}, {"Windows-1254", "CP1254", false}, {"Windows-1257", "CP1257", false},
    {"ISO-8859-1", "ISO-8859-1", false}, {"ISO-8859-2", "ISO-8859-2", false},
    {"ISO-8859-5", "ISO-8859-5", false}, {"ISO-8859-7", "ISO-8859-7", false},
    {"ISO-8859-15", "ISO-8859-15", false}, {"KOI8-R", "KOI8-R", false}, {"KOI8-U", "KOI8-U", false},
    {"Shift-JIS", "CP932", true},  {"GBK", "GBK", true}, {"Big5", "BIG5", true}, {"EUC-KR", "EUC-KR", true},
};

} // namespace

QStringList TagCodec::names()
{
    return tagoptions::codePageNames();
}

std::optional<TagCodec> TagCodec::byName(const QString& name)
{
    // The converter's names of the offered code pages.
    for (const CodePage& c : kCodePages) {
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) != 0)
            continue;
        TagCodec codec;
        codec.name_ = QLatin1String(c.name);
        codec.system_ = c.system;
        codec.doubleByte_ = c.doubleByte;
        if (!codec.isCp1252() && !platform::hasCodePage(codec.system_))
            return std::nullopt;
        return codec;
    }
    return std::nullopt;
}

void TagCodec::decodeInto(QString& out, const char* data, qsizetype size) const
{
    if (isCp1252())
        cp1252::decodeInto(out, data, size);
    else
        out = platform::decodeCodePage(system_, data, size);
}

QString TagCodec::decode(const QByteArray& bytes) const
{
    QString out;
    decodeInto(out, bytes.constData(), bytes.size());
    return out;
}

QByteArray TagCodec::encode(const QString& text, bool* lossy) const
{
    if (!isCp1252())
        return platform::encodeCodePage(system_, text, lossy);
    if (lossy && !cp1252::canEncode(text))
        *lossy = true;
    return cp1252::encode(text);
}

QByteArray TagCodec::encodeField(const QString& text, qsizetype width, bool* lossy) const
{
    QByteArray bytes = encode(text, lossy);
    if (bytes.size() <= width || !doubleByte_)
        return bytes.left(width);
    // Characters take one or two bytes: drop whole characters from the end
    // until the rest fits, so no field ends in half a character. Every
    // character takes a byte at least, so no more than width of them fit.
    QString head = text.left(width);
    if (!head.isEmpty() && head.back().isHighSurrogate())
        head.chop(1);
    bytes = encode(head);
    while (!head.isEmpty() && bytes.size() > width) {
        head.chop(head.size() >= 2 && head.at(head.size() - 1).isLowSurrogate() ? 2 : 1);
        bytes = encode(head);
    }
    return bytes;
}
