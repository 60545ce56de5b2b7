// "info": the stream information of each file, as the desktop program shows
// it in its group "Datei Info".
#include "cli/command.h"
#include "cli/console.h"
#include "cli/selection.h"
#include "config/appfolder.h"
#include "config/inifile.h"
#include "config/options.h"
#include "metadata/orderedreads.h"
#include "metadata/streaminfo.h"

#include <cerrno>

namespace {

// Prints a block of stream data for each readable file and a reason on stderr for the others. run
// expands the selection into a list and gives it to readInOrder with two callbacks: the first
// fills an InfoReading for one path, the second prints it or reports why there is nothing to
// print. A failure does not stop the run; it is remembered in anyFailed and decides the exit
// status at the end.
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
    // An empty value leaves the key and its colon without a trailing blank, so the block keeps its
    // six lines whatever is known about the file.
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

// What one read hands over to the printing callback. openError is an errno value and stays 0
// unless the read sets it.
struct InfoReading {
    StreamPanel panel;
    int openError = 0;
};

int run(const QStringList& arguments)
{
    if (cli::wantsHelp(arguments)) {
        printHelp();
        return cli::kOk;
    }
    cli::Selection sel;
    if (!cli::takeSelection(kName, arguments, sel, true))
        return cli::kUsage;

    // Read once here, so that the workers get a plain copy of the flag and the settings file is
    // not loaded again for each file.
    const bool onlyRegged = onlyReggedFiles();
    bool anyFailed = false;
    const auto fail = [&anyFailed](const QString& path, const QString& why) {
        cli::err(path + QStringLiteral(": ") + why);
        anyFailed = true;
    };
    // Files are read ahead on worker threads and printed in list order; the
    // open itself tells folders and missing paths apart, so no file is
    // looked up twice.
    const QStringList paths = cli::expanded(sel, InsertOrder::Enumeration);
    // The first callback runs on worker threads, so it should touch nothing but its own path and
    // InfoReading. Output and anyFailed belong in the second one, whose index i counts in the same
    // paths list.
    readInOrder<InfoReading>(
        paths,
        [onlyRegged](const QString& path, InfoReading& r) {
            r.panel = readStreamPanel(path, onlyRegged, &r.openError);
        },
        [&](qsizetype i, const InfoReading& r) {
            const QString& path = paths.at(i);
            // With -r a folder that is still in the list is passed over silently and does not
            // count as a failure.
            if (r.openError == EISDIR) {
                if (!sel.recursive)
                    fail(path, QStringLiteral("is a folder; -r reads the files in it"));
            } else if (r.openError == ENOENT || r.openError == ENOTDIR) {
                // ENOTDIR arises when a part in the middle of the path is a file, as in
                // song.mp3/x; for the user that is a missing path too.
                fail(path, QStringLiteral("no such file or folder"));
            } else if (!r.panel.error.isEmpty()) {
                fail(path, r.panel.error);
            } else if (r.panel.isEmpty()) {
                // Comes after the test of the error text, so a more exact reason from the reader
                // is preferred to this general one.
                fail(path, QStringLiteral("no MPEG or WAV stream information"));
            } else {
                printPanel(path, r.panel);
            }
        });
    return anyFailed ? cli::kSomeFailed : cli::kOk;
}

const cli::Registration kRegistration({kName, QStringLiteral("show MPEG or WAV stream information of files"), run});

} // namespace
