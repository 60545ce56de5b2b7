// "report": the semicolon report of a folder tree, as "Report erzeugen"
// writes it.
#include "cli/command.h"
#include "cli/console.h"
#include "playlist/report.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Builds the report for one folder tree and sends it to standard output or into a file. parse
// fills a ReportArgs from the arguments, with takeValue fetching option values; run then checks
// the folder before it starts the report. Both ways of writing give back an error text that is
// empty on success, and run turns it into the exit status. An existing output file is refused
// unless its replacement was asked for.
const QString kCommand = QStringLiteral("report");

void printHelp()
{
    const char* lines[] = {
        "Usage: mp3quillbeck-cli report [--mask GLOB] [--output FILE [--yes]] FOLDER",
        "",
        "Lists every MPEG audio file of FOLDER and all folders below it with its size,",
        "play time, MPEG type and encoder guess: one line per file, fields separated by",
        "\";\", each folder as an empty line and its path before its contents. Entries are",
        "sorted by name without regard to case, folder by folder. Windows-1252 text with",
        "CR LF line ends (characters outside it become '?'). Files that hold no MPEG audio",
        "are left out; a file that cannot be opened gets a line of zero values.",
        "",
        "  --mask GLOB    the files looked at (default *.mp3; '*' for every file)",
        "  --output FILE  write the report to FILE instead of standard output",
        "  -y, --yes      replace FILE when it exists (otherwise nothing is written)",
        "",
        "Exit status: 0 written, 1 the report could not be written whole, 2 usage error.",
    };
    for (const char* l : lines)
        cli::out(QString::fromUtf8(l));
}

// The initial values are the defaults: parse overwrites only what was given, and an empty output
// means standard output. If an option is repeated, the last value counts.
struct ReportArgs {
    QString mask = QStringLiteral("*.mp3");
    QString output;
    bool replace = false;
    QString folder;
};

// Takes the value of an option given as "--name VALUE" or "--name=VALUE".
bool takeValue(const QStringList& args, qsizetype& i, const QString& name, QString& value, QString& error)
{
    const QString a = args.at(i);
    // For "--mask=*.ogg" the name has 6 characters, so mid(7) gives "*.ogg". An empty value after
    // '=' is accepted.
    if (a.startsWith(name + QLatin1Char('='))) {
        value = a.mid(name.size() + 1);
        return true;
    }
    // Moves the caller's index onto the value, so the loop in parse goes on behind it and does not
    // take the value for a folder. If the option was the last argument, there is no value and this
    // fails.
    if (++i >= args.size()) {
        error = QStringLiteral("%1 needs a value").arg(name);
        return false;
    }
    value = args.at(i);
    return true;
}

bool parse(const QStringList& args, ReportArgs& r, QString& error)
{
    QStringList folders;
    bool optionsEnd = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        // Matches the bare name or the name with '=', so "--masks" is not taken for "--mask".
        const auto is = [&](const char* name) {
            return a == QLatin1String(name) || a.startsWith(QString::fromLatin1(name) + QLatin1Char('='));
        };
        // This test has to come first: once optionsEnd is set, even "--mask" or "-x" is a folder
        // name. A single "-" is treated as a folder name too.
        if (optionsEnd || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            folders << a;
        } else if (a == QLatin1String("--")) {
            optionsEnd = true;
        } else if (is("--mask")) {
            if (!takeValue(args, i, QStringLiteral("--mask"), r.mask, error))
                return false;
        } else if (is("--output")) {
            if (!takeValue(args, i, QStringLiteral("--output"), r.output, error))
                return false;
        } else if (a == QLatin1String("-y") || a == QLatin1String("--yes")) {
            r.replace = true;
        } else {
            error = QStringLiteral("unknown option '%1'").arg(a);
            return false;
        }
    }
    // Counted after the loop, so options may stand before or behind the folder.
    if (folders.size() != 1) {
        error = folders.isEmpty() ? QStringLiteral("no FOLDER given") : QStringLiteral("one FOLDER only");
        return false;
    }
    // Made absolute against the current directory and tidied: "../music/" given in /home/a becomes
    // "/home/music".
    r.folder = QDir::cleanPath(QDir::current().absoluteFilePath(folders.first()));
    return true;
}

// Standard output may be a pipe that closes or a full disk: the report
// then is not whole, and the caller must hear of it.
QString writeToStdout(const QByteArray& data)
{
    // Cleared so that an old value from an earlier call is not reported as the reason for this
    // failure.
    errno = 0;
    // A short count means part of the report is missing. An empty report gives 0 on both sides and
    // counts as written.
    const bool written = std::fwrite(data.constData(), 1, size_t(data.size()), stdout) == size_t(data.size());
    // The data may still sit in the stream's buffer, and a full disk or a closed pipe may show
    // only at the flush. It stands first in the condition so that it runs even after a short
    // write.
    if (std::fflush(stdout) == 0 && written)
        return {};
    // A failure that left errno at 0 is reported as EIO, as the text for 0 would read like
    // success.
    return QString::fromLocal8Bit(std::strerror(errno ? errno : EIO));
}

int run(const QStringList& arguments)
{
    if (cli::wantsHelp(arguments)) {
        printHelp();
        return cli::kOk;
    }
    ReportArgs r;
    QString error;
    if (!parse(arguments, r, error))
        return cli::usageError(kCommand, error);
    if (!QFileInfo(r.folder).isDir())
        return cli::usageError(kCommand, QStringLiteral("'%1' is not a folder").arg(r.folder));
    const FileMask mask(r.mask);
    // "--output=" with an empty value also ends up here.
    if (r.output.isEmpty()) {
        // buildReport returns the report as one block, so nothing is printed until the whole tree
        // has been read.
        error = writeToStdout(report::buildReport(r.folder, mask));
        if (error.isEmpty())
            return cli::kOk;
        cli::err(QStringLiteral("standard output: ") + error);
        return cli::kSomeFailed;
    }
    // Checked before the report is built, so a refusal costs no walk through the folders and
    // leaves the existing file as it was.
    if (QFileInfo::exists(r.output) && !r.replace)
        return cli::usageError(kCommand, QStringLiteral("'%1' exists; --yes replaces it").arg(r.output));
    error = report::writeReport(r.output, r.folder, mask);
    if (error.isEmpty())
        return cli::kOk;
    cli::err(r.output + QStringLiteral(": ") + error);
    return cli::kSomeFailed;
}

const cli::Registration kRegistration({kCommand, QStringLiteral("semicolon report of a folder tree (see --help)"), run});

} // namespace
