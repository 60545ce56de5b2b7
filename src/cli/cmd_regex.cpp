// "regex": the expression list of the page "Regular Expression" over the
// names of the paths.
#include "cli/command.h"
#include "cli/console.h"
#include "cli/expressioncommand.h"
#include "rename/expressionfiles.h"
#include "rename/regexrenameworker.h"

namespace {

// Renames the given paths by a list of regular expressions that comes either from --pair options
// or from one .rex file. run works in stages: takeListOptions removes the list's own options from
// the arguments, expressionList builds and checks the list, and only then are the confirmation
// options and the paths taken from what is left. The renaming is left to runExpressionCommand,
// which gets a function that computes new paths from old ones. A bad option or expression ends the
// command before that point, so nothing has been renamed.
const QString kCommand = QStringLiteral("regex");

void printHelp()
{
    const char* lines[] = {
        "Usage: mp3quillbeck-cli regex (--pair EXPR REPLACEMENT)... [OPTIONS] PATH...",
        "       mp3quillbeck-cli regex --file LIST.rex [OPTIONS] PATH...",
        "",
        "Renames the files and folders given by replacing every match of each regular",
        "expression in the name by its replacement. The extension (from the last '.')",
        "is never touched and the folder part of a path never changes. New names are",
        "printed as 'old -> new'; the batch goes into the undo log shared with",
        "mp3quillbeck.",
        "",
        "  --pair EXPR REPLACEMENT     one entry of the expression list; give it again for",
        "                              more. As in the desktop program's list, the entry given",
        "                              last runs first.",
        "  --file LIST.rex             the expression list of a .rex file of the desktop program",
        "                              (one 'EXPR => REPLACEMENT' a line; the last line runs first)",
        "",
        "Expressions use Perl's syntax; '.' also matches line breaks; matching is",
        "case-sensitive unless the expression starts with (?i); \\w means the letters A-Z,",
        "a-z and '_' (no digits), \\s space, tab, CR, LF and form feed. The replacement is",
        "taken literally: '$1' stays '$1'. A name that would hold '/' or be '.' or '..'",
        "is listed as failed and not renamed.",
        "",
        "Selection and confirmation:",
        "  -r, --recursive             also rename the contents of folders (before the folder itself)",
        "  --mask GLOB                 the files a recursive walk takes (default *.mp3)",
    };
    for (const char* l : lines)
        cli::out(QString::fromUtf8(l));
    // The option descriptions above start at column 30; the same number is passed here so that the
    // shared lines fit below them.
    for (const QString& l : cli::confirmOptionsHelp(30))
        cli::out(l);
    cli::out(QString());
    cli::out(QStringLiteral("Exit status: 0 done, 1 some names or renames failed, 2 usage errors and invalid"));
    cli::out(QStringLiteral("expressions (nothing renamed)."));
}

// fileGiven is kept apart from file because "--file=" gives an empty name and still counts as
// given, both for the check for a second --file and for the clash with --pair.
struct Parsed {
    QList<renaming::ExpressionEntry> pairs;
    QString file;
    bool fileGiven = false;
};

// Takes --pair and --file (with their values) out of args.
bool takeListOptions(QStringList& args, Parsed& p, QString& error)
{
    // The index stays put when an option of ours is removed, as the next argument then stands at
    // i. With "--pair a b --pair c d x.mp3" both pairs are taken at position 0 and x.mp3 remains.
    for (qsizetype i = 0; i < args.size();) {
        // This refers into args, so it must not be read any more once takeOptionValues has removed
        // the element.
        const QString& a = args.at(i);
        // What follows "--" is left alone, so a file named "--pair" can still be given as a path.
        // The "--" itself stays in args for the later steps.
        if (a == QLatin1String("--"))
            break;
        QStringList v;
        if (a == QLatin1String("--mask")) {
            i += 2; // its value is a glob, never one of ours
        } else if (a == QLatin1String("--pair")) {
            if (!cli::takeOptionValues(args, i, 2, v, error))
                return false;
            // Pairs are kept in the order given; running the last one first is not done here.
            p.pairs.append({v.at(0), v.at(1)});
        } else if (a == QLatin1String("--file") || a.startsWith(QLatin1String("--file="))) {
            if (!cli::takeOptionValues(args, i, 1, v, error))
                return false;
            if (p.fileGiven) {
                error = QStringLiteral("--file given twice");
                return false;
            }
            p.fileGiven = true;
            p.file = v.first();
        } else {
            ++i;
        }
    }
    // Exactly one source of expressions is required. This relies on error being empty on entry,
    // because its emptiness is also the return value.
    if (p.fileGiven && !p.pairs.isEmpty())
        error = QStringLiteral("--pair and --file cannot go together");
    else if (!p.fileGiven && p.pairs.isEmpty())
        error = QStringLiteral("give --pair EXPR REPLACEMENT or --file LIST.rex");
    return error.isEmpty();
}

// The list, or an empty optional after printing why there is none.
std::optional<renaming::ExpressionList> expressionList(const Parsed& p)
{
    // Without --file this list is final. With --file there are no pairs, so it starts empty and is
    // replaced below.
    renaming::ExpressionList list(p.pairs);
    if (p.fileGiven) {
        QStringList entries;
        const QString error = renaming::loadRexFile(p.file, entries);
        if (!error.isEmpty()) {
            // The call is made for its message only; the exit status comes from run, which returns
            // kUsage when there is no list.
            cli::usageError(kCommand, QStringLiteral("cannot read '%1': %2").arg(p.file, error));
            return std::nullopt;
        }
        list = renaming::ExpressionList::fromTexts(entries);
    }
    // Bad entries are printed one by one before giving up, so the user can correct them in one go.
    const QStringList invalid = list.invalidEntries();
    for (const QString& e : invalid)
        cli::err(QStringLiteral("mp3quillbeck-cli %1: invalid expression %2").arg(kCommand, e));
    if (!invalid.isEmpty())
        return std::nullopt;
    return list;
}

int run(const QStringList& arguments)
{
    if (cli::wantsHelp(arguments)) {
        printHelp();
        return cli::kOk;
    }
    QStringList args = arguments;
    Parsed parsed;
    QString error;
    if (!takeListOptions(args, parsed, error))
        return cli::usageError(kCommand, error);
    // Done before the paths are looked at, so an unreadable file or a bad expression stops the
    // command ahead of any selection.
    const std::optional<renaming::ExpressionList> list = expressionList(parsed);
    if (!list)
        return cli::kUsage;
    cli::ConfirmOptions confirm;
    // Taken out before takeSelection, which gets the remaining arguments and has to find the paths
    // in them.
    cli::takeConfirmOptions(args, confirm);
    cli::Selection sel;
    if (!cli::takeSelection(kCommand, args, sel))
        return cli::kUsage;
    // The function captures list by reference, so it must not be kept beyond this call. It only
    // computes names from the paths it is given.
    return cli::runExpressionCommand(kCommand, sel, confirm, [&](const QStringList& oldPaths) {
        NullProgress noProgress;
        return computeRegexRenamePaths(oldPaths, *list, noProgress);
    });
}

const cli::Registration kRegistration({kCommand, QStringLiteral("rename by a list of regular expressions (see --help)"), run});

} // namespace
