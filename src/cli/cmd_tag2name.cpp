// "tag2name": renames files after their own tags through a placeholder
// pattern, as the page "Tag -> Name" does.
#include "cli/clipreview.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/selection.h"
#include "config/filltext.h"
#include "rename/tagtonameworker.h"

namespace {

const QString kCommand = QStringLiteral("tag2name");

void printHelp()
{
    const char* lines[] = {
        "Usage: mp3quillbeck-cli tag2name --pattern PATTERN [-r] [--mask GLOB] PATH...",
        "",
        "Renames each file after its tags: the ID3v2 tag's values where it has them (unless",
        "--no-id3v2 or id3v2lesen_Checked=False), else the ID3v1.1 / Lyrics3 tag. In PATTERN:",
        "  %N  running number, two digits at least; starts again at 01 in each folder",
        "  %T  track number ('7' gives '07')      %S  title      %K  artist",
        "  %A  album      %C  comment      %J  year      %G  genre name ('-' without one)",
        "  %U  the first number in the comment",
        "  \\   separates subfolders (created below the file's folder) from the file name",
        "Spaces become the fill text of \"Zwischenräume als\" (option zwischenraumwahl_Text).",
        "The new name always ends in .mp3; characters not allowed in names become '_'.",
        "",
        "  --pattern PATTERN  the name pattern (required)",
        "  -r, --recursive    rename the files inside folders (folders themselves are kept)",
        "  --mask GLOB        the files a recursive walk takes (default *.mp3)",
    };
    for (const char* l : lines)
        cli::out(QString::fromUtf8(l));
    for (const QString& l : cli::confirmOptionsHelp(20))
        cli::out(l);
    cli::out(QStringLiteral("Exit status: 0 done, 1 some renames failed, 2 usage error (nothing renamed)."));
}

// Takes "--pattern P" or "--pattern=P" out of args.
bool takePattern(QStringList& args, QString& pattern, QString& error)
{
    bool found = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        if (a == QLatin1String("--"))
            break;
        if (a.startsWith(QLatin1String("--pattern="))) {
            pattern = a.mid(10);
            args.remove(i--);
        } else if (a == QLatin1String("--pattern")) {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("--pattern needs a value");
                return false;
            }
            pattern = args.at(i + 1);
            args.remove(i--, 2);
        } else {
            continue;
        }
        if (found) {
            error = QStringLiteral("--pattern given twice");
            return false;
        }
        found = true;
    }
    if (!found)
        error = QStringLiteral("--pattern is required");
    return found;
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
    if (!takePattern(args, job.pattern, error))
        return cli::usageError(kCommand, error);
    cli::Selection sel;
    if (!cli::takeSelection(kCommand, args, sel))
        return cli::kUsage;

    const Options options = cli::loadOptions();
    job.selection = sel.paths;
    job.fill = renaming::optionsFillText(options);
    job.recursive = sel.recursive;
    job.mask = FileMask(sel.mask);
    job.tagFormat = tagformat::fromOptions(options);
    const QStringList files = tagToNameFiles(job);
    NullProgress noProgress;
    const QStringList newPaths = computeTagToNamePaths(files, job, noProgress);
    return cli::runRenameCommand(kCommand, files, newPaths, confirm);
}

const cli::Registration kRegistration({kCommand, QStringLiteral("renames files after their tags (see --help)"), run});

} // namespace
