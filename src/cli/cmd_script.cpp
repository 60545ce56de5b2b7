// "script": the expression script of the page "Ovel's Expression" (Von and
// Nach patterns and an action line) over the names of the paths.
#include "cli/command.h"
#include "cli/console.h"
#include "cli/expressioncommand.h"
#include "config/filltext.h"
#include "rename/expressionfiles.h"
#include "rename/expressionrenameworker.h"

namespace {

// Renames the given paths by a script made of two patterns and an action line, given as options or
// read from an .oxn file. takeScriptOptions strips the script's options from the arguments and
// loadScript completes the script or refuses an empty one. run compiles it with texts from the
// stored options, so the same script can give other names under other settings. Only after the
// expressions have proved valid are the confirmation options and the paths read, and
// runExpressionCommand then calls back for the new names.
const QString kCommand = QStringLiteral("script");

void printHelp()
{
    const char* lines[] = {
        "Usage: mp3quillbeck-cli script --from VON --to NACH [--actions LINE] [--on source|result] [OPTIONS] PATH...",
        "       mp3quillbeck-cli script --file SCRIPT.oxn [--on source|result] [OPTIONS] PATH...",
        "",
        "Renames the files and folders given: the VON pattern cuts each name into pieces,",
        "the NACH pattern builds the new name from them, and the action line changes the",
        "name before (--on source) or after (--on result, the default) the patterns. The",
        "extension of a file is kept; the folder part of a path never changes. New names",
        "are printed as 'old -> new'; the batch goes into the undo log shared with",
        "mp3quillbeck.",
        "",
        "  --from VON                  the Von pattern: %x takes a piece labelled x up to the",
        "                              text that follows it in the pattern, e.g. '%n - %a - %t'",
        "  --to NACH                   the Nach pattern: text with the pieces, e.g. '%a - %t';",
        "                              with VON and NACH both empty the actions work on the whole name",
        "  --actions LINE              commands run one after the other, written without blanks",
        "                              between them, e.g. 's(_/ )gk(Aa)':",
        "      s(x/y)        replace every x by y            fs(x/y)    replace the first x by y",
        "      gk(Aaa|Aa|AA|aa)  sentence case, every word, upper, lower",
        "      del(x/y)      delete y characters at position x (from 1)",
        "      ins(x/y[/z])  insert y times the fill of \"Zwischenräume als\" (or z) at position x",
        "      del2#()       drop what stands before the first two digits",
        "      rembr(x/y)    remove brackets: x 'x' all brackets, '1' two-digit numbers;",
        "                    y 'y' only a bracket in front, 'n' anywhere",
        "      short()       several spaces become one    exp#()     '1 Song' -> '01 Song'",
        "      insA(x)       insert x before each capital  flip()     swap artist and title",
        "      add(x)        add x to the number in front  rmgroup()  'Song-NBD' -> 'Song'",
        "      insP(x)       put x on both sides of each separator (\"Standard Trenner\")",
        "      regexp(x/y)   replace every match of the regular expression x by y",
        "                    (as the command regex; on the whole name)",
        "                    z and the x of insP may be Leerzeichen, Unterstriche or Punkte.",
        "  --on source|result          run the action line on the old name (Quelle) or on the",
        "                              new one (Ergebnis, the default)",
        "  --file SCRIPT.oxn           Von, Nach and action line from an .oxn file of the",
        "                              desktop program",
        "",
        "Selection and confirmation:",
        "  -r, --recursive             also rename the contents of folders (before the folder itself)",
        "  --mask GLOB                 the files a recursive walk takes (default *.mp3)",
    };
    for (const char* l : lines)
        cli::out(QString::fromUtf8(l));
    // The option descriptions above start at column 30, and the shared lines are asked for with
    // the same number to line up with them.
    for (const QString& l : cli::confirmOptionsHelp(30))
        cli::out(l);
    cli::out(QString());
    cli::out(QStringLiteral("Exit status: 0 done, 1 some names or renames failed, 2 usage errors and invalid"));
    cli::out(QStringLiteral("expressions (nothing renamed)."));
}

// The flags record that an option was given, whatever its text. An empty text cannot stand for
// "not given", because empty --from and --to values are allowed and let the actions work on the
// whole name.
struct Parsed {
    renaming::ExpressionScript script;
    bool from = false, to = false, actions = false, on = false;
    QString file;
    bool fileGiven = false;
};

// Takes the option at position i and its value out of args and stores the value in p. Returns
// false with error set for a missing value, a repeated option or a bad --on value. The index is
// passed by value, so the caller finds the next argument at the same position.
bool takeScriptOption(QStringList& args, qsizetype i, const QString& name, Parsed& p, QString& error)
{
    // Ties an option to the flag and the text it fills, so that the options with free text share
    // one loop. --on stays outside because only two words are valid for it.
    struct Field {
        const char* option;
        bool* given;
        QString* value;
    };
    const Field fields[] = {{"--from", &p.from, &p.script.von},
                            {"--to", &p.to, &p.script.nach},
                            {"--actions", &p.actions, &p.script.actions},
                            {"--file", &p.fileGiven, &p.file}};
    QStringList v;
    if (name == QLatin1String("--on")) {
        if (!cli::takeOptionValues(args, i, 1, v, error))
            return false;
        // Both faults share one exit, and the repetition is named first: a second "--on" gives
        // "given twice" even if its value is wrong too.
        if (p.on || (v.first() != QLatin1String("source") && v.first() != QLatin1String("result"))) {
            error = p.on ? QStringLiteral("--on given twice")
                         : QStringLiteral("--on takes source or result, not '%1'").arg(v.first());
            return false;
        }
        p.on = true;
        // True runs the action line on the old name, false on the new one.
        p.script.quelle = v.first() == QLatin1String("source");
        return true;
    }
    for (const Field& f : fields) {
        if (name != QLatin1String(f.option))
            continue;
        if (!cli::takeOptionValues(args, i, 1, v, error))
            return false;
        // The value is already out of args here, which does no harm because a repetition ends the
        // command.
        if (*f.given) {
            error = QStringLiteral("%1 given twice").arg(name);
            return false;
        }
        *f.given = true;
        *f.value = v.first();
        return true;
    }
    // Reached only for a name without a row in the table. The caller filters by its own list, so a
    // new option belongs in both places; otherwise this returns false with no error text.
    return false;
}

// Takes the script's options (with their values) out of args.
bool takeScriptOptions(QStringList& args, Parsed& p, QString& error)
{
    // Must name the same options as takeScriptOption handles.
    static const QStringList ours{QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--actions"),
                                  QStringLiteral("--on"), QStringLiteral("--file")};
    // The index advances only over arguments that stay. For "--from %n --to %t x.mp3" both options
    // are taken at position 0 and x.mp3 is left.
    for (qsizetype i = 0; i < args.size();) {
        const QString& a = args.at(i);
        // Whatever follows "--" is a path, even if it looks like one of the options.
        if (a == QLatin1String("--"))
            break;
        // Cuts at the first '=': "--to=%a" gives "--to", while "--to" alone stays whole. A path
        // such as "a=b.mp3" gives "a", which is not in the list and is passed over. The copy is
        // also needed because a refers into args and is no longer valid after the removal, whereas
        // the name is still used for messages.
        const QString name = a.left(a.indexOf(QLatin1Char('=')) > 0 ? a.indexOf(QLatin1Char('=')) : a.size());
        if (a == QLatin1String("--mask")) {
            i += 2; // its value is a glob, never one of ours
        } else if (ours.contains(name)) {
            if (!takeScriptOption(args, i, name, p, error))
                return false;
        } else {
            ++i;
        }
    }
    // A file brings its own patterns and actions, so the options for these are refused beside it.
    // --on is not part of the check and may be combined with --file. Without a file both patterns
    // must be given, even if empty.
    if (p.fileGiven && (p.from || p.to || p.actions))
        error = QStringLiteral("--file cannot go with --from, --to or --actions");
    else if (!p.fileGiven && (!p.from || !p.to))
        error = QStringLiteral("give --from VON and --to NACH, or --file SCRIPT.oxn");
    return error.isEmpty();
}

// The script, or false after printing why there is none to run.
bool loadScript(Parsed& p)
{
    if (p.fileGiven) {
        // Loads straight into p.script, the same place the options fill, so the steps after this
        // need not know where the script came from.
        const QString error = renaming::loadOxnFile(p.file, p.script);
        if (!error.isEmpty()) {
            // Called for the message only; run supplies the exit status when this function returns
            // false.
            cli::usageError(kCommand, QStringLiteral("cannot read '%1': %2").arg(p.file, error));
            return false;
        }
    }
    // The patterns need both Von and Nach, the actions can run alone. With Von "%n", an empty Nach
    // and the action "short()" the script goes on; without the action it is refused.
    if ((p.script.von.isEmpty() || p.script.nach.isEmpty()) && p.script.actions.isEmpty()) {
        cli::err(QStringLiteral("mp3quillbeck-cli %1: nothing to do: Von or Nach is empty and there is no action line")
                     .arg(kCommand));
        return false;
    }
    return true;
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
    if (!takeScriptOptions(args, parsed, error))
        return cli::usageError(kCommand, error);
    if (!loadScript(parsed))
        return cli::kUsage;
    // Read only after the arguments have given a script, as the options are needed just for the
    // context below.
    const Options options = cli::loadOptions();
    // Supplies what a script leaves open: the fill text that ins uses when no z is given, and the
    // separators that insP works on.
    const renaming::ScriptContext context{renaming::optionsFillText(options), options.trenner};
    // Compiled once and used for the whole batch. Its expressions can be checked only after this
    // step.
    const renaming::CompiledScript script(parsed.script, context);
    const QStringList invalid = script.actionLine().invalidExpressions();
    // Prints the bad expressions before leaving, so that one run shows them together.
    for (const QString& e : invalid)
        cli::err(QStringLiteral("mp3quillbeck-cli %1: invalid expression %2").arg(kCommand, e));
    if (!invalid.isEmpty())
        return cli::kUsage;
    cli::ConfirmOptions confirm;
    // Has to precede takeSelection, which should find only its own options and the paths in args.
    cli::takeConfirmOptions(args, confirm);
    cli::Selection sel;
    if (!cli::takeSelection(kCommand, args, sel))
        return cli::kUsage;
    // The function holds script by reference and is meant for the duration of this call only. It
    // returns the computed paths and renames nothing itself.
    return cli::runExpressionCommand(kCommand, sel, confirm, [&](const QStringList& oldPaths) {
        NullProgress noProgress;
        return computeExpressionRenamePaths(oldPaths, script, noProgress);
    });
}

const cli::Registration kRegistration({kCommand, QStringLiteral("rename by Von/Nach patterns and an action line (see --help)"), run});

} // namespace
