#include "cli/selection.h"

#include "cli/console.h"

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

bool takeSelection(const QString& command, QStringList args, Selection& sel)
{
    QString error;
    if (!takeSelectionOptions(args, sel, &error)) {
        usageError(command, error);
        return false;
    }
    for (const QString& a : args) {
        if (a == QLatin1String("--"))
            break;
        if (a.startsWith(QLatin1Char('-')) && a.size() > 1 && !QFileInfo::exists(a)) {
            usageError(command, QStringLiteral("unknown option '%1'").arg(a));
            return false;
        }
    }
    setPaths(sel, args);
    if (sel.paths.isEmpty()) {
        err(QStringLiteral("Keine Datei[n] gewählt - NIX ZU TUN :("));
        return false;
    }
    return true;
}

QStringList expanded(const Selection& sel, InsertOrder order)
{
    if (!sel.recursive)
        return sel.paths;
    return expandFolders(sel.paths, FileMask(sel.mask), order);
}

} // namespace cli
