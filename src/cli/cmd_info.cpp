// "info": the stream information of each file, as the desktop program shows
// it in its group "Datei Info".
#include "cli/command.h"
#include "cli/console.h"
#include "cli/selection.h"
#include "config/appfolder.h"
#include "config/inifile.h"
#include "config/options.h"
#include "metadata/streaminfo.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kName = QStringLiteral("info");

void printHelp()
{
    cli::out(QStringLiteral("Usage: mp3quillbeck-cli info [-r] [--mask GLOB] PATH..."));
    cli::out(QString());
    cli::out(QStringLiteral("Prints for each MP3 or WAV file its path and six lines: version, length,"));
    cli::out(QStringLiteral("sampling (rate and channels), bitrate, size and encoder guess."));
    cli::out(QStringLiteral("The reader is chosen by extension and first bytes; with the option"));
    cli::out(QStringLiteral("only_regged_files_Checked set in the settings, by extension only."));
    cli::out(QString());
    cli::out(QStringLiteral("  -r, --recursive  read the files in folders and their subfolders"));
    cli::out(QStringLiteral("  --mask GLOB      the files a folder walk takes (default *.mp3)"));
    cli::out(QString());
    cli::out(QStringLiteral("Files without stream information are named on stderr; the exit status is then 1."));
}

bool onlyReggedFiles()
{
    Options o;
    optionsstore::restore(SettingsFile(settingsPath()).load(), o);
    return o.onlyReggedFiles;
}

void printPanel(const QString& path, const StreamPanel& p)
{
    const auto line = [](const char* key, const QString& text) {
        cli::out(QStringLiteral("  ") + QLatin1String(key) + QLatin1Char(':')
                 + (text.isEmpty() ? QString() : QLatin1Char(' ') + text));
    };
    cli::out(path);
    line("version", p.mpglabel);
    line("length", p.langlabel);
    line("sampling", p.khzlabel);
    line("bitrate", p.bitlabel);
    line("size", p.sizelabel);
    line("encoder", p.encoder);
}

int run(const QStringList& arguments)
{
    if (cli::wantsHelp(arguments)) {
        printHelp();
        return cli::kOk;
    }
    cli::Selection sel;
    if (!cli::takeSelection(kName, arguments, sel))
        return cli::kUsage;

    const bool onlyRegged = onlyReggedFiles();
    bool anyFailed = false;
    for (const QString& path : cli::expanded(sel, InsertOrder::Enumeration)) {
        const QFileInfo fi(path);
        if (fi.isDir()) {
            if (!sel.recursive) {
                cli::err(path + QStringLiteral(": is a folder; -r reads the files in it"));
                anyFailed = true;
            }
            continue;
        }
        if (!fi.exists()) {
            cli::err(path + QStringLiteral(": no such file"));
            anyFailed = true;
            continue;
        }
        const StreamPanel panel = readStreamPanel(path, onlyRegged);
        if (!panel.error.isEmpty()) {
            cli::err(path + QStringLiteral(": ") + panel.error);
            anyFailed = true;
        } else if (panel.isEmpty()) {
            cli::err(path + QStringLiteral(": no MPEG or WAV stream information"));
            anyFailed = true;
        } else {
            printPanel(path, panel);
        }
    }
    return anyFailed ? cli::kSomeFailed : cli::kOk;
}

const cli::Registration kRegistration({kName, QStringLiteral("show MPEG or WAV stream information of files"), run});

} // namespace
