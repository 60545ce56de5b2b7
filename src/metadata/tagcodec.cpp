#include "metadata/tagcodec.h"

#include "config/cp1252.h"
#include "config/tagoptions.h"
#include "platform/codepage.h"

QStringList TagCodec::names()
{
    return tagoptions::codePageNames();
}

std::optional<TagCodec> TagCodec::byName(const QString& name)
{
    for (const tagoptions::CodePage& c : tagoptions::kCodePages) {
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) != 0)
            continue;
        TagCodec codec;
        codec.name_ = QLatin1String(c.name);
        codec.system_ = c.converterName;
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
    // Characters take one or two bytes: the longest run of whole characters
    // from the start that fits is found by halving, so a long text costs a
    // few encodings of it, not one per character dropped. Every character
    // takes a byte at least, so no more than width of them fit.
    const auto prefixOf = [&](qsizetype n) {
        if (n > 0 && n < text.size() && text.at(n - 1).isHighSurrogate())
            --n; // never half a surrogate pair
        return text.left(n);
    };
    qsizetype fits = 0;
    qsizetype tooMany = qMin(text.size(), width) + 1;
    while (tooMany - fits > 1) {
        const qsizetype mid = fits + (tooMany - fits) / 2;
        if (encode(prefixOf(mid)).size() <= width)
            fits = mid;
        else
            tooMany = mid;
    }
    return encode(prefixOf(fits));
}
