#pragma once
// The disc of a set as tags write it: "1/2" (ID3v2 TPOS, MP4 disk, often a
// Vorbis comment's DISCNUMBER), or the number alone with the total apart.
#include "metadata/tagrecord.h"

#include <QString>

namespace discpart {

// The number at the start of text, without leading zeros; "" when it starts
// with none or is 0.
inline QString leadingNumber(QStringView text)
{
    qsizetype digits = 0;
    while (digits < text.size() && digits < 6 && text.at(digits) >= u'0' && text.at(digits) <= u'9')
        ++digits;
    const int n = text.left(digits).toInt();
    return n > 0 ? QString::number(n) : QString();
}

} // namespace discpart

// Sets tag.disc and tag.discTotal from a text such as "2/3" or "2"; a total
// given apart (DISCTOTAL) fills in where the text has none.
inline void setDiscPart(const QString& text, Ttagrec& tag, const QString& separateTotal = QString())
{
    const QStringView t = QStringView(text).trimmed();
    tag.disc = discpart::leadingNumber(t);
    const qsizetype slash = t.indexOf(u'/');
    tag.discTotal = slash < 0 ? QString() : discpart::leadingNumber(t.mid(slash + 1).trimmed());
    if (tag.discTotal.isEmpty())
        tag.discTotal = discpart::leadingNumber(QStringView(separateTotal).trimmed());
}
