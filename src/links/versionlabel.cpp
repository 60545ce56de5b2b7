#include "links/versionlabel.h"

namespace links {

QString programVersion()
{
    QString v = QStringLiteral(QUILLBECK_VERSION);
    if (v.count(QLatin1Char('.')) < 3)
        v += QStringLiteral(".0");
    return v;
}

QString versionLabel(const QString& version)
{
    const qsizetype dot = version.lastIndexOf(QLatin1Char('.'));
    const QString head = dot < 0 ? version : version.left(dot);
    const QString build = dot < 0 ? QString() : version.mid(dot + 1);
    return QStringLiteral("Version ") + head + QStringLiteral("  (Build ") + build + QLatin1Char(')');
}

} // namespace links
