// "actions": the thirteen rename actions of the page "Umbennen Aktionen",
// run as one pipeline in their fixed order over the names of the paths.
#include "cli/clipreview.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/expressioncommand.h"
#include "cli/selection.h"
#include "config/filltext.h"
#include "rename/renameactionsworker.h"

namespace {

using renaming::RenameActionSettings;

// Has to stand above kRegistration, which uses it: the globals of one file are initialized in the
// order of their definitions.
const QString kCommand = QStringLiteral("actions");

void printHelp()
{
    const char* lines[] = {
        "Usage: mp3quillbeck-cli actions [OPTIONS] PATH...",
        "",
        "Renames the files and folders given by running every action asked for over",
        "each name, in the fixed order below (whatever the order of the options).",
        "The folder part of a path is never changed. New names are printed as",
        "'old -> new'; the batch goes into the undo log shared with mp3quillbeck.",
        "",
        "Actions (in the order they run; the German action of the desktop program in brackets):",
        "  --remove-group              'Song-NBD.mp3' -> 'Song.mp3' [Groupname entfernen]",
        "  --replace WHAT:WITH         replace every WHAT by WITH; the words Unterstriche, Punkte,",
        "                              Leerzeichen and nichts stand for _ . space and nothing, any",
        "                              other text is itself; split at the first ':'",
        "                              [Unterstriche/Punkte in Leerzeichen/nichts ändern]",
        "  --cut-to-number             drop what stands before the first two digits [bis zur Nummer kürzen]",
        "  --unbracket numbers|all     remove brackets around two-digit numbers, or the first",
        "                              bracket pair of any content [\"entklammer\" Nummern / Namen (Alles)]",
        "  --front                     with --unbracket: only a bracket that opens the name",
        "                              [wenn vorne; without it: überall]",
        "  --collapse-spaces           several spaces become one [kürze mehr als ein Leerzeichen]",
        "  --pad-number                '1 Song' -> '01 Song' [Nummer vorne 2-stellig machen]",
        "  --space-before-capitals TEXT  insert TEXT (a word as for --replace) before each capital",
        "                              [vor Grossbuchstaben ... einfügen]",
        "  --replace-first X Y         replace the first X by Y [Erstes ... durch ... ersetzen]",
        "  --replace-every X Y         replace every X by Y [Jedes ... durch ... ersetzen]",
        "  --delete-at POS COUNT       delete COUNT characters at position POS (from 1) [Bei Zeichen ... löschen]",
        "  --insert-at POS COUNT       insert the fill text of \"Zwischenräume als\" COUNT times at POS",
        "                              [Bei Zeichen ... einfügen]",
        "  --swap-artist-title         '01 Artist - Title' -> '01 Title - Artist', with the separator",
        "                              of \"Standard Trenner\" [Künstler<->Titel tauschen]",
        "  --add N                     add N to a two-digit number in front [Bei Nummer ... addieren]",
        "  --case sentence|words|upper|lower  [Gross/Kleinschreibung: Anfang des \"Satzes\" gross,",
        "                              jedes Wort gross, alles gross, alles klein]",
        "  --pad-separators TEXT       put TEXT (a word as for --replace) on both sides of each",
        "                              separator [Zwischen \"Teilen\" ... einfügen]",
        "",
        "Selection and confirmation:",
        "  -r, --recursive             also rename the contents of folders (before the folder itself)",
        "  --mask GLOB                 the files a recursive walk takes (default *.mp3)",
    };
    for (const char* l : lines)
        cli::out(QString::fromUtf8(l));
    for (const QString& l : cli::confirmOptionsHelp(30))
        cli::out(l);
    cli::out(QString());
    cli::out(QStringLiteral("POS, COUNT and N are whole numbers with an optional sign. Exit status: 0 done,"));
    cli::out(QStringLiteral("1 some renames failed, 2 usage errors (nothing renamed)."));
}

// Turns the command line into RenameActionSettings. Recognized options are cut out of args
// together with their values, so a successful parse() leaves the paths there; after a failure
// error holds the message and s may be half filled.
struct Parser {
    QStringList args;
    RenameActionSettings s;
    QString error;
    // Kept outside s because --front may stand before --unbracket; whether the pair is complete
    // shows only after the last argument.
    bool front = false;

    // The values of option at index i (given as "--opt V" or "--opt=V" for one value).
    bool take(qsizetype i, int count, QStringList& values) { return cli::takeOptionValues(args, i, count, values, error); }

    // Switches an action on, or refuses when its flag is already set. Two options can share one
    // flag, as --replace-first and --replace-every share s.loeschen; the flag cannot tell which of
    // them came first, so the caller names the other as twin and the message covers both cases.
    bool once(bool& action, const QString& option, const char* twin = nullptr)
    {
        if (action) {
            error = twin ? QStringLiteral("%1 cannot go with %2 or itself again").arg(option, QLatin1String(twin))
                         : QStringLiteral("%1 given twice").arg(option);
            return false;
        }
        action = true;
        return true;
    }

    // Returns false on a malformed option; an unknown option is an error too.
    bool parse()
    {
        // No step in the loop head: option() removes what it consumes, so the next argument slides
        // into index i, and only a skipped argument moves i on. An option that returned true
        // without removing itself would be met again.
        for (qsizetype i = 0; i < args.size();) {
            const QString a = args.at(i);
            if (a == QLatin1String("--"))
                break;
            // What lacks the two dashes stays in args for setPaths(). The values of an option do
            // not get here, since option() takes them out along with it.
            if (!a.startsWith(QLatin1String("--"))) {
                ++i;
                continue;
            }
            // '--case=upper' gives the name '--case'; an argument without '=' is its own name. The
            // full text stays in args, where take() still finds the value.
            const QString name = a.left(a.indexOf(QLatin1Char('=')) > 0 ? a.indexOf(QLatin1Char('=')) : a.size());
            if (!option(i, name))
                return false;
        }
        // Checked after the loop so that the two options may come in either order.
        if (front && !s.entklammern) {
            error = QStringLiteral("--front goes with --unbracket");
            return false;
        }
        // 0 limits the bracket action to the start of the name, 1 lets it work anywhere.
        s.woentklammern = front ? 0 : 1;
        return true;
    }

    // Handles the one option at index i and takes it out of args. In the branches with values, v
    // is read only after take() and once() have both succeeded; either one failing ends the parse.
    bool option(qsizetype i, const QString& name)
    {
        QStringList v;
        auto simple = [&](bool& action) {
            args.remove(i);
            return once(action, name);
        };
        if (name == QLatin1String("--remove-group"))
            return simple(s.groupname);
        if (name == QLatin1String("--cut-to-number"))
            return simple(s.kuerzen);
        if (name == QLatin1String("--collapse-spaces"))
            return simple(s.cutspaces);
        if (name == QLatin1String("--pad-number"))
            return simple(s.zweistellig);
        if (name == QLatin1String("--swap-artist-title"))
            return simple(s.tauschen);
        if (name == QLatin1String("--front")) {
            args.remove(i);
            front = true;
            return true;
        }
        if (name == QLatin1String("--replace")) {
            if (!take(i, 1, v) || !once(s.entfernen, name))
                return false;
            // 'a:b:c' has its first colon at 1, which makes WHAT 'a' and WITH 'b:c': the
            // replacement may hold colons, the searched text may not. No colon gives -1 and an
            // error.
            const qsizetype colon = v.first().indexOf(QLatin1Char(':'));
            if (colon < 0) {
                error = QStringLiteral("--replace takes WHAT:WITH, not '%1'").arg(v.first());
                return false;
            }
            s.wasentfernen = renaming::fillOfWord(v.first().left(colon));
            s.inwasandern = renaming::fillOfWord(v.first().mid(colon + 1));
            return true;
        }
        if (name == QLatin1String("--unbracket")) {
            if (!take(i, 1, v) || !once(s.entklammern, name))
                return false;
            // Only these two words pass, so the assignment below can treat whatever is not 'all'
            // as 'numbers'.
            if (v.first() != QLatin1String("numbers") && v.first() != QLatin1String("all")) {
                error = QStringLiteral("--unbracket takes numbers or all, not '%1'").arg(v.first());
                return false;
            }
            s.wasentklammern = v.first() == QLatin1String("all") ? 1 : 0;
            return true;
        }
        if (name == QLatin1String("--space-before-capitals")) {
            if (!take(i, 1, v) || !once(s.insertspace, name))
                return false;
            s.wasinsertspace = renaming::fillOfWord(v.first());
            return true;
        }
        if (name == QLatin1String("--replace-first") || name == QLatin1String("--replace-every")) {
            const bool every = name == QLatin1String("--replace-every");
            if (!take(i, 2, v) || !once(s.loeschen, name, every ? "--replace-first" : "--replace-every"))
                return false;
            s.firstEvery = every ? 1 : 0;
            // Stored as typed: unlike the texts of --replace and --pad-separators, these two do
            // not go through fillOfWord().
            s.wasloeschen = v.at(0);
            s.durchloeschen = v.at(1);
            return true;
        }
        if (name == QLatin1String("--delete-at") || name == QLatin1String("--insert-at")) {
            const bool insert = name == QLatin1String("--insert-at");
            if (!take(i, 2, v) || !once(s.zeichenloeschen, name, insert ? "--delete-at" : "--insert-at"))
                return false;
            s.wasmachen = insert ? 1 : 0;
            // Position and count stay text; this parser does not check that they are numbers, nor
            // does it for the N of --add.
            s.woloeschen = v.at(0);
            s.anzahlzeichen = v.at(1);
            return true;
        }
        if (name == QLatin1String("--add")) {
            if (!take(i, 1, v) || !once(s.addieren, name))
                return false;
            s.increment = v.first();
            return true;
        }
        if (name == QLatin1String("--case")) {
            if (!take(i, 1, v) || !once(s.gkschreibung, name))
                return false;
            const QStringList modes{QStringLiteral("sentence"), QStringLiteral("words"), QStringLiteral("upper"),
                                    QStringLiteral("lower")};
            // The position in modes is the stored value: sentence 0, words 1, upper 2, lower 3.
            // Reordering the list would change what each word selects; a word not in it gives -1,
            // which is caught next.
            s.wiegross = int(modes.indexOf(v.first()));
            if (s.wiegross < 0) {
                error = QStringLiteral("--case takes sentence, words, upper or lower, not '%1'").arg(v.first());
                return false;
            }
            return true;
        }
        if (name == QLatin1String("--pad-separators")) {
            if (!take(i, 1, v) || !once(s.teileleer, name))
                return false;
            s.wasteileleer = renaming::fillOfWord(v.first());
            return true;
        }
        error = QStringLiteral("unknown option '%1'").arg(args.at(i));
        return false;
    }
};

// Goes from arguments to renames in stages, each of which can end the command with kUsage;
// renaming is left to runRenameCommand() at the very end.
int run(const QStringList& arguments)
{
    if (cli::wantsHelp(arguments)) {
        printHelp();
        return cli::kOk;
    }
    Parser p{arguments, {}, {}, false};
    cli::Selection sel;
    cli::ConfirmOptions confirm;
    // The shared options must be gone before parse() runs, since it reports any option it does not
    // know, and --dry-run or --mask would be among them.
    cli::takeConfirmOptions(p.args, confirm);
    if (!cli::takeSelectionOptions(p.args, sel, &p.error) || !p.parse())
        return cli::usageError(kCommand, p.error);
    if (!p.s.anyAction()) {
        cli::err(QStringLiteral("Keine Aktionen gewählt - NIX ZU TUN :("));
        return cli::kUsage;
    }
    cli::setPaths(sel, p.args);
    if (sel.paths.isEmpty()) {
        cli::err(QStringLiteral("Keine Datei[n] gewählt - NIX ZU TUN :("));
        return cli::kUsage;
    }
    if (!cli::allPathsExist(kCommand, sel.paths))
        return cli::kUsage;

    // Fill text and separator are not set by the parser; they come from the settings file and must
    // be in p.s before job.settings copies it.
    const Options options = cli::loadOptions();
    p.s.fill = renaming::optionsFillText(options);
    p.s.trenner = options.trenner;
    RenameActionsJob job;
    job.selection = sel.paths;
    job.settings = p.s;
    job.recursive = sel.recursive;
    job.mask = FileMask(sel.mask);
    // With -r a folder's contents stand ahead of the folder, as renaming the folder first would
    // make the paths below it stale. The new names are computed from this expanded list and belong
    // to the old ones by index, so the same list has to go to runRenameCommand().
    const QStringList oldPaths = expandRenameSelection(job);
    NullProgress noProgress;
    const RenameActionPaths paths = computeRenameActionPaths(oldPaths, job.settings, noProgress);
    if (!paths.userError.isEmpty()) {
        cli::err(paths.userError);
        return cli::kUsage;
    }
    return cli::runRenameCommand(kCommand, oldPaths, paths.newPaths, confirm);
}

// Nothing else in this file calls run(); it is handed over here, with name and summary, when the
// globals are initialized.
const cli::Registration kRegistration({kCommand, QStringLiteral("the thirteen rename actions as one pipeline (see --help)"),
                                       run});

} // namespace
