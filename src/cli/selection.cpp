#include "cli/selection.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

bool takeSelectionOptions(QStringList& args, Selection& sel, QString* error)
{
    for (qsizetype i = 0; i < args.size();) {
        const QString a = args.at(i);
        if (a == QLatin1String("--"))
            break;
        if (a == QLatin1String("-r") || a == QLatin1String("--recursive")) {
            sel.recursive = true;
            args.remove(i);
        } else if (a == QLatin1String("--mask")) {
            if (i + 1 >= args.size()) {
                *error = QStringLiteral("--mask needs a pattern");
                return false;
            }
            sel.mask = args.at(i + 1);
            args.remove(i, 2);
        } else if (a.startsWith(QLatin1String("--mask="))) {
            sel.mask = a.mid(7);
            args.remove(i);
        } else {
            ++i;
        }
    }
    return true;
}

void setPaths(Selection& sel, const QStringList& args)
{
    const QDir cwd = QDir::current(); // asked once, not once per path
    for (const QString& a : args) {
        if (a == QLatin1String("--"))
            continue;
        QString p = QDir::cleanPath(cwd.absoluteFilePath(a));
        while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
            p.chop(1);
        sel.paths.append(QDir::toNativeSeparators(p));
    }
}

QStringList expanded(const Selection& sel, InsertOrder order)
{
    if (!sel.recursive)
        return sel.paths;
    return expandFolders(sel.paths, FileMask(sel.mask), order);
}

} // namespace cli
