#include "rename/joliet.h"

namespace joliet {

namespace {

// The first n units of text, one less when the cut would leave the first
// half of a surrogate pair behind (a name the file system cannot store).
QString front(const QString& text, qsizetype n)
{
    if (n > 0 && n < text.size() && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

} // namespace

bool fitsJoliet(const QString& name)
{
    return name.size() <= kMaxNameLength;
}

QString shortenedName(const QString& name)
{
    if (fitsJoliet(name))
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype extensionLength = dot < 0 ? 0 : name.size() - dot;
    // An extension that takes the whole room would leave an empty stem, or
    // a name still too long: then the front of the whole name is kept.
    if (extensionLength >= kMaxNameLength)
        return front(name, kMaxNameLength);
    return front(name, kMaxNameLength - extensionLength) + name.mid(dot < 0 ? name.size() : dot);
}

} // namespace joliet
