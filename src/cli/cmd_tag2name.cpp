// "tag2name": renames files after their own tags through a placeholder
// pattern, as the page "Tag -> Name" does.
#include "cli/clipreview.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/selection.h"
#include "config/filltext.h"
#include "rename/tagtonameworker.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

// Must stay above kRegistration, which reads it while the static objects are initialised in the
// order they stand here.
const QString kCommand = QStringLiteral("tag2name");

void printHelp()
{
    const char* lines[] = {
        "Usage: mp3quillbeck-cli tag2name --pattern PATTERN [--to DIR] [-r] [--mask GLOB] PATH...",
        "",
        "Renames each file after its tags: the ID3v2 tag's values where it has them (unless",
        "--no-id3v2 or id3v2lesen_Checked=False), else the ID3v1.1 / Lyrics3 tag. In PATTERN:",
        "  %N  running number, two digits at least; starts again at 01 in each folder",
        "  %T  track number ('7' gives '07')      %S  title      %K  artist",
        "  %A  album      %C  comment      %J  year      %G  genre name ('-' without one)",
        "  %U  the first number in the comment",
        "  %B  album artist (the artist where the tag names none)",
        "  %D  disc number, only where the album has more than one disc (TPOS '2/2')",
        "  %[ ... %]  an optional part: left out when the placeholders in it are all empty",
        "      ('%[%D-%]%T %S' gives '2-03 Title' on a double album, '03 Title' elsewhere)",
        "  \\   separates subfolders (created below the file's folder, or --to DIR) from the",
        "      file name",
        "Spaces become the fill text of \"Zwischenräume als\" (option zwischenraumwahl_Text).",
        "The new name ends in .mp3 (a FLAC, Ogg or MP4 file keeps its own ending); characters",
        "not allowed in names become '_'. A file whose tags give the pattern no value, or",
        "whose new name would be too long, keeps its name and is listed on stderr.",
        "",
        "  --pattern PATTERN  the name pattern (required)",
        "  --to DIR           build the names below DIR (a library folder, created when",
        "                     missing) instead of below each file's own folder",
        "  -r, --recursive    rename the files inside folders (folders themselves are kept)",
        "  --mask GLOB        the files a recursive walk takes (default *.mp3)",
    };
    // The table holds plain char strings, one with an umlaut in it, so they have to be decoded as
    // UTF-8.
    for (const char* l : lines)
        cli::out(QString::fromUtf8(l));
    for (const QString& l : cli::confirmOptionsHelp(20))
        cli::out(l);
    cli::out(QStringLiteral("Exit status: 0 done, 1 some renames failed, 2 usage error (nothing renamed)."));
}

// Takes "--NAME V" or "--NAME=V" out of args; false with an error when
// it has no value or is given twice.
bool takeValueOption(QStringList& args, const QString& name, std::optional<QString>& value, QString& error)
{
    // With the '=' in the prefix, a search for --to does not catch "--total=5".
    const QString withEquals = name + QLatin1Char('=');
    // Removing entries moves the rest down, so i steps back once and ++i lands on the entry that
    // took the place. With {"--to", "x", "a"} the match at 0 removes two, i goes to -1 and then 0,
    // where "a" now stands.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        // Arguments after "--" are paths, even if they look like this option. The "--" itself
        // stays in the list for the selection parser.
        if (a == QLatin1String("--"))
            break;
        QString found;
        // "--to=" gives an empty value, which still counts as given; the caller decides whether
        // empty is allowed.
        if (a.startsWith(withEquals)) {
            found = a.mid(withEquals.size());
            args.remove(i--);
        } else if (a == name) {
            if (i + 1 >= args.size()) {
                error = name + QStringLiteral(" needs a value");
                return false;
            }
            // The next argument is the value whatever it looks like, even if it starts with '-'.
            found = args.at(i + 1);
            args.remove(i--, 2);
        } else {
            continue;
        }
        // The optional is filled from the first match on, so a second one is noticed even when the
        // first value was empty.
        if (value) {
            error = name + QStringLiteral(" given twice");
            return false;
        }
        value = found;
    }
    return true;
}

// The folder --to names, made absolute; "" without --to.
bool takeTargetFolder(QStringList& args, QString& folder, QString& error)
{
    std::optional<QString> to;
    if (!takeValueOption(args, QStringLiteral("--to"), to, error))
        return false;
    if (to && to->isEmpty()) {
        error = QStringLiteral("--to needs a folder");
        return false;
    }
    // Only something that exists and is no folder is refused here. A missing folder passes, as the
    // target may be created later.
    if (to && QFileInfo(*to).exists() && !QFileInfo(*to).isDir()) {
        error = QStringLiteral("--to %1: not a folder").arg(*to);
        return false;
    }
    // Absolute, so that the target no longer depends on the current folder: in /music, "a/../b"
    // becomes "/music/b". The empty string stands for building the names below each file's own
    // folder.
    folder = to ? QDir::cleanPath(QFileInfo(*to).absoluteFilePath()) : QString();
    return true;
}

int run(const QStringList& arguments)
{
    if (cli::wantsHelp(arguments)) {
        printHelp();
        return cli::kOk;
    }
    QStringList args = arguments;
    cli::ConfirmOptions confirm;
    cli::takeConfirmOptions(args, confirm);
    TagToNameJob job;
    QString error;
    std::optional<QString> pattern;
    // The || stops at the first failure, so error holds the message of the option that failed.
    // Both options must be out of args before takeSelection reads the rest as selection options
    // and paths.
    if (!takeValueOption(args, QStringLiteral("--pattern"), pattern, error) || !takeTargetFolder(args, job.targetFolder, error))
        return cli::usageError(kCommand, error);
    // Tests for a missing option, not for an empty pattern: "--pattern=" gets past this line.
    if (!pattern)
        return cli::usageError(kCommand, QStringLiteral("--pattern is required"));
    job.pattern = *pattern;
    cli::Selection sel;
    if (!cli::takeSelection(kCommand, args, sel))
        return cli::kUsage;

    const Options options = cli::loadOptions();
    job.selection = sel.paths;
    job.fill = renaming::optionsFillText(options);
    job.recursive = sel.recursive;
    job.mask = FileMask(sel.mask);
    job.tagFormat = tagformat::fromOptions(options);
    // The folders are walked once and the same list goes to the plan and to the rename command, so
    // the old paths and the planned new ones come from one state of the disk.
    const QStringList files = tagToNameFiles(job);
    NullProgress noProgress;
    // Planning is a step of its own: the new paths and the held-back files are known before
    // runRenameCommand, which gets the confirm options, is called.
    const TagToNamePlan plan = planTagToName(files, job, noProgress);
    return cli::runRenameCommand(kCommand, files, plan.newPaths, confirm, nullptr, false, plan.heldBack);
}

const cli::Registration kRegistration({kCommand, QStringLiteral("renames files after their tags (see --help)"), run});

} // namespace
