// "favourites": the favourite folders of the menu "Favoriten".
#include "cli/command.h"
#include "cli/console.h"
#include "cli/expressioncommand.h"
#include "cli/selection.h"
#include "config/appfolder.h"
#include "config/favourites.h"
#include "config/inifile.h"
#include "config/settingslock.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Reads, prints and edits the tree of favourite folders kept in the settings file. run sends list
// straight to the recursive print, while add and remove go through change, which checks the
// arguments, takes the settings lock, loads the document, edits the tree in memory and hands both
// to save. The load has to come after the lock, so that the tree written back is built on the
// current file and not on one that another process is about to replace.
const QString kName = QStringLiteral("favourites");

void printHelp()
{
    cli::out(QStringLiteral("Usage: mp3quillbeck-cli favourites list"));
    cli::out(QStringLiteral("       mp3quillbeck-cli favourites add NAME FOLDER [--group GROUP]"));
    cli::out(QStringLiteral("       mp3quillbeck-cli favourites remove NAME"));
    cli::out(QString());
    cli::out(QStringLiteral("list prints the tree, two spaces deeper per level: a group as [NAME], a favourite as"));
    cli::out(QStringLiteral("NAME = FOLDER; a favourite whose folder is gone is also reported on stderr."));
    cli::out(QStringLiteral("add appends a favourite at the top level or to the top-level GROUP (made when"));
    cli::out(QStringLiteral("missing); FOLDER must exist. remove takes the first entry called NAME, a group with"));
    cli::out(QStringLiteral("everything in it."));
}

// Walks the tree depth first and passes a longer indent down with each level. A group Rock holding
// one favourite Live gives [Rock] and below it, two spaces in, Live = FOLDER. An empty group
// prints just its bracketed line.
void print(const FavouriteTree& tree, const QString& indent)
{
    for (const FavouriteNode& n : tree) {
        if (n.group) {
            cli::out(indent + QLatin1Char('[') + n.name + QLatin1Char(']'));
            print(n.children, indent + QStringLiteral("  "));
            continue;
        }
        cli::out(indent + n.name + QStringLiteral(" = ") + n.path);
        // A vanished folder is reported but changes neither the listing nor the exit status: run
        // returns kOk after print in any case.
        if (!QFileInfo(n.path).isDir())
            cli::err(QStringLiteral("%1: the folder %2 no longer exists").arg(n.name, n.path));
    }
}

// Anything but Written counts as a failure. An empty error text is then taken to mean a read-only
// file, so the user still gets a reason.
int save(SettingsFile& settings, IniDocument& doc, const FavouriteTree& tree)
{
    favourites::write(doc, tree);
    if (settings.save(doc) != SettingsFile::SaveResult::Written) {
        cli::err(settings.errorText().isEmpty() ? QStringLiteral("%1 is read-only; nothing was written").arg(settings.path())
                                                : settings.errorText());
        return cli::kSomeFailed;
    }
    return cli::kOk;
}

// Relies on run having checked the verb: args is not empty and starts with add or remove, so the
// else branches here mean remove.
int change(const QStringList& args)
{
    QStringList rest = args.mid(1);
    QString group;
    if (args.first() == QLatin1String("add")) {
        // Takes the first --group, in its two-word or = form, out of rest, so that the count below
        // sees just NAME and FOLDER: "Live /m --group Rock" shrinks from four entries to two. A
        // second --group stays in rest and is refused by that count.
        for (qsizetype i = 0; i < rest.size(); ++i) {
            if (rest.at(i) != QLatin1String("--group") && !rest.at(i).startsWith(QLatin1String("--group=")))
                continue;
            QStringList values;
            QString error;
            if (!cli::takeOptionValues(rest, i, 1, values, error))
                return cli::usageError(kName, error);
            group = values.value(0);
            break;
        }
        if (rest.size() != 2)
            return cli::usageError(kName, QStringLiteral("favourites add needs NAME and FOLDER"));
        if (!QFileInfo(rest.at(1)).isDir())
            return cli::usageError(kName, QFileInfo::exists(rest.at(1))
                                              ? QStringLiteral("'%1' is not a folder").arg(rest.at(1))
                                              : cli::noSuchPath(rest.at(1)));
    } else if (rest.size() != 1) {
        return cli::usageError(kName, QStringLiteral("favourites remove needs NAME"));
    }
    SettingsFile settings(settingsPath());
    // Held until this method returns, and so across load, edit and save.
    const SettingsLock lock(settings.path());
    if (!lock.held()) {
        cli::err(QStringLiteral("%1 is being changed by another process; nothing was written").arg(settings.path()));
        return cli::kSomeFailed;
    }
    IniDocument doc = settings.load();
    FavouriteTree tree = favourites::read(doc);
    if (args.first() == QLatin1String("add")) {
        FavouriteNode fav;
        fav.name = rest.at(0);
        // Stored as an absolute path, because a relative one would change its meaning with the
        // working directory: Music given in /srv becomes /srv/Music.
        fav.path = QDir::toNativeSeparators(QFileInfo(rest.at(1)).absoluteFilePath());
        favourites::add(tree, fav, group);
    } else if (!favourites::remove(tree, rest.at(0))) {
        // Leaves before save, so an unknown name causes no write.
        return cli::usageError(kName, QStringLiteral("no favourite '%1'").arg(rest.at(0)));
    }
    return save(settings, doc, tree);
}

int run(const QStringList& args)
{
    if (cli::wantsHelp(args)) {
        printHelp();
        return cli::kOk;
    }
    // Compares the whole list, so list followed by a further word falls through to the usage
    // error.
    if (args == QStringList{QStringLiteral("list")}) {
        print(favourites::read(SettingsFile(settingsPath()).load()), QString());
        return cli::kOk;
    }
    if (!args.isEmpty() && (args.first() == QLatin1String("add") || args.first() == QLatin1String("remove")))
        return change(args);
    return cli::usageError(kName, QStringLiteral("expected list, add NAME FOLDER [--group G] or remove NAME"));
}

// This object is built at program start, after kName because that stands above it in the same
// file. Moved above kName, it would copy a string that is not constructed yet.
const cli::Registration kRegistration({kName, QStringLiteral("list, add or remove favourite folders"), run});

} // namespace
