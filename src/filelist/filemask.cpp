/*
 * Decides once, in the constructor, how a mask is tested: every name fits, a suffix is compared,
 * or a regular expression runs; matches() asks in that same order.
 */
#include "filelist/filemask.h"

FileMask::FileMask(const QString& mask) : mask_(mask)
{
    if (mask == QLatin1String("*") || mask == QLatin1String("*.*")) {
        all_ = true;
        return;
    }
    const QString rest = mask.mid(1);
    // "*.mp3" leaves ".mp3", a plain suffix. An empty mask has no star and goes on to the regular
    // expression.
    if (mask.startsWith(QLatin1Char('*')) && !rest.contains(QLatin1Char('*'))
        && !rest.contains(QLatin1Char('?')) && !rest.contains(QLatin1Char('['))) {
        suffix_ = rest;
        return;
    }
    re_ = QRegularExpression(QRegularExpression::wildcardToRegularExpression(mask),
                             QRegularExpression::CaseInsensitiveOption);
}

bool FileMask::matches(const QString& name) const
{
    if (all_)
        return true;
    if (!suffix_.isEmpty())
        return name.endsWith(suffix_, Qt::CaseInsensitive);
    return re_.match(name).hasMatch();
}

QString maskOfFilterText(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    return blank < 0 ? t : t.left(blank);
}
