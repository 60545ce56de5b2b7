/*
 * Turns a command's arguments into a selection of absolute paths. Options are removed first, then
 * leftovers that look like options are rejected, and what remains is resolved against the current
 * folder and, unless the caller allows missing paths, checked for existence. The folders are
 * expanded in a separate step, after the selection has been taken.
 */
#include "cli/selection.h"

#include "cli/console.h"
#include "platform/filemove.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

bool takeSelectionOptions(QStringList& args, Selection& sel, QString* error)
{
    // The index moves on only past arguments that stay; after a removal the next argument already
    // sits at i. The "--" itself is left in args, because takeSelection still needs it to see
    // where options end.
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
            // "--mask=" is seven characters long, so "--mask=*.mp3" leaves "*.mp3".
            sel.mask = a.mid(7);
            args.remove(i);
        } else {
            ++i;
        }
    }
    return true;
}

namespace {

// A relative path without empty, "." or ".." parts and without a trailing
// slash: the current folder in front of it is already the clean absolute
// path. The common case of thousands of names from a shell glob.
bool isCleanRelative(const QString& a)
{
    if (a.isEmpty() || a.startsWith(QLatin1Char('/')) || a.endsWith(QLatin1Char('/')))
        return false;
    qsizetype partStart = 0;
    // Runs one step past the last character so that the final part, which no slash ends, is
    // checked too. "a/b" passes with the parts "a" and "b"; "a//b" fails on the empty part between
    // the slashes, and "a/.." on its last part.
    for (qsizetype i = 0; i <= a.size(); ++i) {
        if (i < a.size() && a.at(i) != QLatin1Char('/'))
            continue;
        const QStringView part = QStringView(a).sliced(partStart, i - partStart);
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
        partStart = i + 1;
    }
    return true;
}

} // namespace

void setPaths(Selection& sel, const QStringList& args)
{
    const QDir cwd = QDir::current(); // asked once, not once per path
    // The root folder already ends in a slash; adding another would give "//name".
    QString prefix = cwd.absolutePath();
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    sel.paths.reserve(args.size());
    for (const QString& a : args) {
        if (a == QLatin1String("--"))
            continue;
        if (isCleanRelative(a)) {
            // Allocated once at its final length and filled by the two copies, which together
            // cover every character left uninitialised.
            QString p(prefix.size() + a.size(), Qt::Uninitialized);
            std::copy(prefix.cbegin(), prefix.cend(), p.begin());
            std::copy(a.cbegin(), a.cend(), p.begin() + prefix.size());
            sel.paths.append(std::move(p));
            continue;
        }
        QString p = QDir::cleanPath(cwd.absoluteFilePath(a));
        // The size check keeps the root folder "/" from being reduced to an empty path.
        while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
            p.chop(1);
        sel.paths.append(QDir::toNativeSeparators(p));
    }
}

QString noSuchPath(const QString& path)
{
    return path + QStringLiteral(": no such file or folder");
}

bool allPathsExist(const QString& command, const QStringList& paths)
{
    // The loop goes on after a missing path, so that one run names all of them.
    bool all = true;
    for (const QString& p : paths) {
        if (platform::entryExists(p))
            continue;
        err(QStringLiteral("mp3quillbeck-cli %1: %2").arg(command, noSuchPath(p)));
        all = false;
    }
    return all;
}

// False means the reason has already been printed, so the caller only has to end. args is a copy,
// and the caller's list keeps its options.
bool takeSelection(const QString& command, QStringList args, Selection& sel, bool missingAllowed)
{
    QString error;
    if (!takeSelectionOptions(args, sel, &error)) {
        usageError(command, error);
        return false;
    }
    for (const QString& a : args) {
        if (a == QLatin1String("--"))
            break;
        // A name with a leading dash is accepted when such an entry exists, so "-intro.mp3" from a
        // shell glob works without "--". A lone "-" is taken as a path.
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
    return missingAllowed || allPathsExist(command, sel.paths);
}

QStringList expanded(const Selection& sel, InsertOrder order)
{
    // Without the recursive option neither the mask nor the order has an effect: the paths are
    // returned as they were given.
    if (!sel.recursive)
        return sel.paths;
    return expandFolders(sel.paths, FileMask(sel.mask), order);
}

} // namespace cli
