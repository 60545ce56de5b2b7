// "language": the language packs beside the program and the one chosen for
// the desktop program's next start.
#include "cli/command.h"
#include "cli/console.h"
#include "config/appfolder.h"
#include "config/languagepack.h"
#include "config/inifile.h"
#include "config/options.h"
#include "config/settingslock.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Lists the language packs, shows the stored choice and stores a new one. list and resolvePack
// both draw on packs, so a name printed by the one is found by the other. set turns its argument
// into a path before it touches the settings, then takes the lock, loads, changes one key and
// saves. That key holds a path, and show prints an empty one as none.
const QString kName = QStringLiteral("language");
const QString kKey = QStringLiteral("sprachenfile_Caption");

void printHelp()
{
    cli::out(QStringLiteral("Usage: mp3quillbeck-cli language list"));
    cli::out(QStringLiteral("       mp3quillbeck-cli language show"));
    cli::out(QStringLiteral("       mp3quillbeck-cli language set PACK"));
    cli::out(QString());
    cli::out(QStringLiteral("list prints the language packs (*.qlp) the program finds, NAME<TAB>PATH a line."));
    cli::out(QStringLiteral("show prints the pack chosen for the next start of mp3quillbeck (sprachenfile_Caption),"));
    cli::out(QStringLiteral("or 'none'. set chooses one: a NAME from the list, the path of a .qlp file, or 'none'"));
    cli::out(QStringLiteral("for the built-in German texts. A file that is no version 2 pack is refused."));
}

// Each name once, from the first folder that has it.
QList<QPair<QString, QString>> packs()
{
    QList<QPair<QString, QString>> found;
    QStringList names;
    for (const QString& folder : resourceFolders())
        for (const QString& name : langpack::packNames(folder))
            if (!names.contains(name)) {
                // The folder order decides between equal names: if two folders hold german.qlp,
                // the path from the earlier one is kept. The comparison here is case-sensitive, so
                // German and german are both listed.
                names << name;
                found.append({name, QDir(folder).filePath(name + QStringLiteral(".qlp"))});
            }
    return found;
}

int list()
{
    for (const auto& [name, path] : packs())
        cli::out(name + QLatin1Char('\t') + QDir::toNativeSeparators(path));
    return cli::kOk;
}

int show()
{
    // No lock is taken, as nothing is written back.
    const QString path = SettingsFile(settingsPath()).load().readString(optionsstore::kSection, kKey);
    cli::out(path.isEmpty() ? QStringLiteral("none") : path);
    return cli::kOk;
}

// Tries the word none, then the listed names, then a file path. A file in the working directory
// whose name equals a listed one therefore needs a path such as ./NAME. An empty result does not
// by itself mean failure, since none gives it too; the caller has to look at error.
QString resolvePack(const QString& pack, QString* error)
{
    if (pack.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return {};
    // Case is ignored here, so of two listed names that differ only in case the earlier one is
    // taken.
    for (const auto& [name, path] : packs())
        if (name.compare(pack, Qt::CaseInsensitive) == 0)
            return path;
    const QFileInfo file(pack);
    if (!file.isFile()) {
        *error = QStringLiteral("no language pack '%1'").arg(pack);
        return {};
    }
    // The pack is read just to see whether it can be read; its contents are dropped.
    if (!langpack::readPack(file.absoluteFilePath())) {
        *error = QStringLiteral("%1 is no version 2 language pack").arg(file.absoluteFilePath());
        return {};
    }
    // Absolute, because the desktop program may start in another working directory than this
    // command.
    return file.absoluteFilePath();
}

int set(const QString& pack)
{
    QString error;
    const QString path = resolvePack(pack, &error);
    if (!error.isEmpty())
        return cli::usageError(kName, error);
    SettingsFile settings(settingsPath());
    // Taken before the load and held until return, so no other holder of the lock can change the
    // file between load and save.
    const SettingsLock lock(settings.path());
    if (!lock.held()) {
        cli::err(QStringLiteral("%1 is being changed by another process; nothing was written").arg(settings.path()));
        return cli::kSomeFailed;
    }
    // Only this key changes; the other options stay as they are stored.
    IniDocument doc = settings.load();
    doc.writeString(optionsstore::kSection, kKey, path);
    if (settings.save(doc) != SettingsFile::SaveResult::Written) {
        cli::err(settings.errorText().isEmpty() ? QStringLiteral("%1 is read-only; nothing was written").arg(settings.path())
                                                : settings.errorText());
        return cli::kSomeFailed;
    }
    return cli::kOk;
}

int run(const QStringList& args)
{
    if (cli::wantsHelp(args)) {
        printHelp();
        return cli::kOk;
    }
    // The whole list is compared, so extra words after list or show end in the usage error.
    if (args == QStringList{QStringLiteral("list")})
        return list();
    if (args == QStringList{QStringLiteral("show")})
        return show();
    if (args.size() == 2 && args.first() == QLatin1String("set"))
        return set(args.at(1));
    return cli::usageError(kName, QStringLiteral("expected list, show or set PACK"));
}

const cli::Registration kRegistration({kName, QStringLiteral("list the language packs, show or set the one in use"), run});

} // namespace
