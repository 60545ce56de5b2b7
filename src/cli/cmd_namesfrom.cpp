// "names-from": renames the given files with names read from a plain list,
// an SFV file or a CD-database file, in list order.
#include "cddb/albumnaming.h"
#include "cddb/namesources.h"
#include "cli/cddbcommand.h"
#include "cli/clipreview.h"
#include "cli/cliprogress.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/expressioncommand.h"
#include "cli/selection.h"
#include "config/filltext.h"
#include "config/strictint.h"
#include "undo/undolog.h"

#include <QFileInfo>
#include <optional>

namespace {

// Pairs the selected files by position with names read from a source file and renames them. run
// takes the arguments apart in a fixed order: confirm options, source options, the name file, and
// last the selection. Plain text and SFV lines become a list of names for runRenameCommand,
// whereas a CDDB file goes to runCddbFile, which settles on one entry and hands an AlbumNamingJob
// to runAlbumNamingCommand. A source that cannot be read, is empty or leaves the choice open ends
// the command before either call.
const QString kCommand = QStringLiteral("names-from");

void printHelp()
{
    const char* lines[] = {
        "Usage: mp3quillbeck-cli names-from FILE [OPTIONS] PATH...",
        "",
        "Renames the given files, in the order given, with the names FILE holds: the first",
        "file takes the first name. FILE is read by its extension:",
        "  .sfv  the names an SFV checksum file lists (lines starting with ';' are comments;",
        "        a line without a checksum gives no name: its file is reported and kept)",
        "  .qdb  a CD-database file with xmcd entries: the entry with as many tracks as files",
        "        are given names them like 'cddb name' (pattern dateiformat_Text, folder too)",
        "  else  plain text, one name per line (leading blanks and '(' dropped)",
        "A name never moves a file out of its folder: one that would ('..', a '/') fails.",
        "",
        "  --kind text|sfv|cddb  read FILE as this kind whatever its extension",
        "  --number              plain text: put 01, 02, ... in front of each name",
        "  --add-mp3             plain text: append .mp3 to each name",
        "  --entry N             CDDB file: the entry to use, as listed (needed when several fit)",
        "  --keep-folder         CDDB file: do not rename the folder",
        "  --tags                CDDB file: also write ID3 tags (recorded for 'undo'; --dry-run",
        "                        lists them; without a terminal they need --yes)",
        "  -r, --recursive       take the files inside folders; --mask GLOB for that walk",
    };
    for (const char* l : lines)
        cli::out(QString::fromUtf8(l));
    // The descriptions above start after 24 characters, the same number as is passed here.
    for (const QString& l : cli::confirmOptionsHelp(24))
        cli::out(l);
    cli::out(QStringLiteral("Exit status: 0 done, 1 some renames failed, 2 usage error (nothing renamed)."));
}

// kind stays empty unless --kind is given, and the file's extension then decides. An entry of 0
// means that none was chosen; the parser refuses numbers below 1, so the two cannot be confused.
struct SourceOptions {
    std::optional<NameSourceKind> kind;
    bool number = false;
    bool addMp3 = false;
    int entry = 0;
    bool keepFolder = false;
    bool tags = false;
};

// Takes the options of the name source out of args and leaves the others in their order for run.
// On false, error holds the text for the usage message.
bool takeSourceOptions(QStringList& args, SourceOptions& o, QString& error)
{
    for (qsizetype i = 0; i < args.size();) {
        const QString a = args.at(i);
        // The part before the first = lets --kind sfv and --kind=sfv reach the same branch. The
        // switches are compared with the whole argument, so --tags=1 is not taken here.
        const QString name = a.section(u'=', 0, 0);
        QStringList v;
        if (a == QLatin1String("--"))
            break;
        // Points at the member to set, or is null if the argument is none of the four switches, so
        // that setting and removing are written once.
        bool* flag = a == QLatin1String("--number")        ? &o.number
                     : a == QLatin1String("--add-mp3")     ? &o.addMp3
                     : a == QLatin1String("--keep-folder") ? &o.keepFolder
                     : a == QLatin1String("--tags")        ? &o.tags
                                                           : nullptr;
        if (flag) {
            *flag = true;
            args.remove(i);
        } else if (name == QLatin1String("--kind")) {
            if (!cli::takeOptionValues(args, i, 1, v, error))
                return false;
            const QString k = v.first();
            if (k == QLatin1String("text"))
                o.kind = NameSourceKind::PlainText;
            else if (k == QLatin1String("sfv"))
                o.kind = NameSourceKind::Sfv;
            else if (k == QLatin1String("cddb"))
                o.kind = NameSourceKind::CddbFile;
            else {
                error = QStringLiteral("--kind takes text, sfv or cddb");
                return false;
            }
        } else if (name == QLatin1String("--entry")) {
            if (!cli::takeOptionValues(args, i, 1, v, error))
                return false;
            const std::optional<int> n = renaming::strictInteger(v.first());
            // Text that is no number, zero and negative numbers all get the same message.
            if (!n || *n < 1) {
                error = renaming::notValidIntegerMessage(v.first());
                return false;
            }
            o.entry = *n;
        } else {
            ++i;
        }
    }
    return true;
}

int runCddbFile(const QStringList& lines, const QStringList& files, const SourceOptions& o,
                const cli::ConfirmOptions& confirm)
{
    // Tested even when --kind cddb was given: that option picks this path but does not replace the
    // look at the contents.
    if (!looksLikeXmcdFile(lines)) {
        cli::err(QStringLiteral("mp3quillbeck-cli names-from: the file holds no xmcd entries ('# xmcd' on its first "
                                "two lines); nothing renamed"));
        return cli::kUsage;
    }
    // Only entries with as many tracks as there are files are asked for. The numbers of --entry
    // count in this list and not in the whole file, so the same number can mean another entry when
    // the count of files changes.
    const QList<XmcdFileEntry> entries = xmcdFileEntries(lines, files.size());
    const auto list = [&] {
        for (qsizetype i = 0; i < entries.size(); ++i)
            cli::out(QString::number(i + 1) + u' ' + entries.at(i).title);
    };
    if (entries.isEmpty()) {
        cli::err(QStringLiteral("mp3quillbeck-cli names-from: no entry has %1 tracks; nothing renamed").arg(files.size()));
        return cli::kUsage;
    }
    // Catches a number beyond the list, and a missing choice among several. With three fitting
    // entries, --entry 4 and no --entry at all both print the list and stop; a single fitting
    // entry is used without asking.
    if (o.entry > entries.size() || (o.entry == 0 && entries.size() > 1)) {
        list();
        cli::err(o.entry == 0 ? QStringLiteral("mp3quillbeck-cli names-from: %1 entries fit: choose one with --entry N")
                                    .arg(entries.size())
                              : QStringLiteral("mp3quillbeck-cli names-from: there is no entry %1").arg(o.entry));
        return cli::kUsage;
    }
    // Turns the number counted from 1 into an index, --entry 2 into index 1. A 0 gets here only if
    // exactly one entry fits.
    const XmcdFileEntry& chosen = entries.at(o.entry == 0 ? 0 : o.entry - 1);
    const Options options = cli::loadOptions();
    AlbumNamingJob job;
    // These are the paths already expanded by run, so their count is the one the entry was matched
    // against.
    job.selection = files;
    job.entry = xmcdFileEntryText(lines, chosen);
    job.matchTitle = chosen.title;
    job.pattern = options.dateiformat;
    job.fill = renaming::optionsFillText(options);
    job.renameFolder = !o.keepFolder;
    job.writeTags = o.tags;
    job.respectReadOnly = options.achtungschreibschutz;
    job.allowLyrics3 = options.lyrcstag;
    job.tagFormat = tagformat::fromOptions(options);
    UndoLog undoLog;
    return cli::runAlbumNamingCommand(kCommand, job, confirm, options, undoLog);
}

int run(const QStringList& arguments)
{
    if (cli::wantsHelp(arguments) || arguments.isEmpty()) {
        // Asked for, the usage is the output; else the message of an error.
        std::optional<cli::UsageOnStderr> onStderr;
        // The redirecting object has to live across printHelp but is wanted only for a call
        // without arguments, hence the optional that is filled on demand.
        if (arguments.isEmpty())
            onStderr.emplace();
        printHelp();
        return arguments.isEmpty() ? cli::kUsage : cli::kOk;
    }
    QStringList args = arguments;
    cli::ConfirmOptions confirm;
    cli::takeConfirmOptions(args, confirm);
    SourceOptions o;
    QString error;
    if (!takeSourceOptions(args, o, error))
        return cli::usageError(kCommand, error);
    // The options known so far are gone, so a dash in front is an unknown option or one of the
    // selection. "names-from -r list.txt" is refused for that reason: -r has to follow the name
    // file.
    if (args.isEmpty() || args.first().startsWith(u'-'))
        return cli::usageError(kCommand, QStringLiteral("the name file comes first"));
    const QString source = args.takeFirst();
    cli::Selection sel;
    if (!cli::takeSelection(kCommand, args, sel))
        return cli::kUsage;
    QStringList files;
    // With -r the folders themselves are left out, as a folder in the list would use up a name
    // meant for a file. Without -r a folder that was named stays in and takes a name like any
    // other entry.
    for (const QString& p : cli::expanded(sel, InsertOrder::Enumeration))
        if (!sel.recursive || !QFileInfo(p).isDir())
            files << p;
    const std::optional<QStringList> lines = readNameSource(source, error);
    if (!lines) {
        cli::err(QStringLiteral("mp3quillbeck-cli names-from: %1: %2").arg(source, error));
        return cli::kUsage;
    }
    // An explicit --kind wins over what the name of the source file suggests.
    const NameSourceKind kind = o.kind.value_or(nameSourceKindOf(source));
    if (kind == NameSourceKind::CddbFile)
        return runCddbFile(*lines, files, o, confirm);
    // Placed after the CDDB branch, which has its own messages for contents it cannot use. An
    // empty list of names is no error and renames nothing.
    if (lines->isEmpty()) {
        cli::err(QStringLiteral("mp3quillbeck-cli names-from: %1 is empty; nothing renamed").arg(source));
        return cli::kOk;
    }
    const QStringList names = kind == NameSourceKind::Sfv ? sfvNames(*lines, files.size())
                                                          : plainTextNames(*lines, files.size(), o.addMp3, o.number);
    // Cuts the files to the number of names, because the two lists are paired by index. With five
    // files and three names the last two files are left alone.
    const QStringList oldPaths = files.mid(0, names.size());
    return cli::runRenameCommand(kCommand, oldPaths, newPathsInOwnFolders(oldPaths, names), confirm, nullptr, true);
}

const cli::Registration kRegistration({kCommand, QStringLiteral("renames files with names from a list, SFV or CDDB file"),
                                       run});

} // namespace
