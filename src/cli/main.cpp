// mp3quillbeck-cli: the operations of mp3quillbeck on paths given as arguments.
#include "cli/command.h"
#include "cli/console.h"
#include "cli/tagflags.h"
#include "config/appfolder.h"
#include "config/historymove.h"
#include "links/versionlabel.h"
#include "platform/brokenpipe.h"
#include "platform/dirwalk.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

namespace {

// The arguments as given. Most are plain ASCII (file names of a shell glob),
// which Latin-1 reads far faster than the general conversion. An argument
// that is not valid UTF-8 would turn into another name (and maybe another
// file) on its way through text: it goes to unreadable instead.
QStringList argumentsOf(int argc, char** argv, QStringList& unreadable)
{
    QStringList args;
    args.reserve(argc);
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView arg(argv[i]);
        const bool ascii = std::all_of(arg.begin(), arg.end(), [](char c) { return uchar(c) < 0x80; });
        if (!ascii && !platform::isReadableName(argv[i])) {
            unreadable << platform::describeName(QByteArray(argv[i]));
            continue;
        }
        args.append(ascii ? QString::fromLatin1(arg) : QString::fromUtf8(arg));
    }
    return args;
}

// A relative path is made absolute by joining it to the current folder's
// name as text; a folder whose name is not UTF-8 would turn into its U+FFFD
// namesake, another folder. Such a run takes absolute paths only: the first
// relative argument that names an existing entry is returned.
QString relativePathInUnreadableFolder(const QStringList& args)
{
    if (platform::currentFolderNameIsReadable())
        return {};
    for (const QString& a : args) {
        if (a.startsWith(QLatin1Char('-')) || a.startsWith(QLatin1Char('/')))
            continue;
        // Looked up relative to the real current folder, not its text.
        if (QFileInfo::exists(a) || QFileInfo(a).isSymLink())
            return a;
    }
    return {};
}

// Entries of a folder walk whose names are not UTF-8 are left alone; each is
// named on stderr and the command ends with status 1 at least.
bool unreadableEntries = false;

void reportUnreadableEntries()
{
    platform::setUnreadableNameHandler([](const QString& folder, const QByteArray& name) {
        unreadableEntries = true;
        cli::err(folder + platform::describeName(name)
                 + QStringLiteral(": the name is not valid UTF-8 and cannot be handled safely; left alone"));
    });
}

void printHelp()
{
    cli::out(QStringLiteral("Usage: mp3quillbeck-cli [--settings-dir DIR] [TAG FLAGS] COMMAND [OPTIONS] PATH..."));
    cli::out(QString());
    cli::out(QStringLiteral("Renames and tags MP3 files in bulk, with a preview and an undo log shared with mp3quillbeck."));
    cli::out(QString());
    cli::out(QStringLiteral("Commands:"));
    qsizetype width = 0;
    for (const cli::Command& c : cli::allCommands())
        width = qMax(width, c.name.size());
    for (const cli::Command& c : cli::allCommands())
        cli::out(QStringLiteral("  %1 %2").arg(c.name, -int(width)).arg(c.summary));
    cli::out(QString());
    cli::out(QStringLiteral("Global options:"));
    cli::out(QStringLiteral("  --settings-dir DIR  keep settings and undo log in DIR"));
    for (const QString& line : cli::tagFormatFlagsHelp())
        cli::out(line);
    cli::out(QStringLiteral("  -V, --version       print the version"));
    cli::out(QStringLiteral("  -h, --help          print this help; COMMAND --help for a command"));
    cli::out(QString());
    cli::out(QStringLiteral("Exit status: 0 success, 1 some files failed, 2 usage or user error."));
}

} // namespace

int main(int argc, char** argv)
{
    platform::failWritesToClosedPipes();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mp3quillbeck-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLBECK_VERSION));

    QStringList unreadable;
    QStringList args = argumentsOf(argc, argv, unreadable);
    if (!unreadable.isEmpty()) {
        for (const QString& name : unreadable)
            cli::err(QStringLiteral("mp3quillbeck-cli: '%1' is not valid UTF-8; a name that does not read as text "
                                    "is left alone (nothing was done)")
                         .arg(name));
        return cli::kUsage;
    }
    if (const QString relative = relativePathInUnreadableFolder(args); !relative.isEmpty()) {
        cli::err(QStringLiteral("mp3quillbeck-cli: the current folder's name is not valid UTF-8, so '%1' cannot be "
                                "resolved safely; give absolute paths (nothing was done)")
                     .arg(relative));
        return cli::kUsage;
    }
    reportUnreadableEntries();
    QString error;
    if (!takeSettingsDirOption(args, &error) || !cli::takeTagFormatFlags(args, &error))
        return cli::usageError({}, error);
    if (args.isEmpty())
        return cli::usageError({}, QStringLiteral("no command given"));
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        printHelp();
        return cli::finishOutput(cli::kOk);
    }
    if (name == QLatin1String("--version") || name == QLatin1String("-V")) {
        cli::out(links::versionText(QStringLiteral("mp3quillbeck-cli")).chopped(1));
        return cli::finishOutput(cli::kOk);
    }
    const cli::Command* command = cli::findCommand(name);
    if (!command)
        return cli::usageError({}, QStringLiteral("unknown command '%1'").arg(name));
    for (const QString& line : moveHistoryToStateFolder())
        cli::err(QStringLiteral("mp3quillbeck-cli: ") + line);
    const int status = command->run(args);
    return cli::finishOutput(status == cli::kOk && unreadableEntries ? cli::kSomeFailed : status);
}
