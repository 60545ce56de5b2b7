// "cddb query" lists the CD-database matches of an album; "cddb name" names
// the album's files (and folder) after the chosen entry, with the preview
// and the undo log of every rename, and may write their tags.
#include "cddb/albumnaming.h"
#include "cddb/xmcdentry.h"
#include "cli/cddbcommand.h"
#include "cli/clipreview.h"
#include "cli/cliprogress.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/expressioncommand.h"
#include "config/filltext.h"
#include "config/strictint.h"
#include "undo/undolog.h"

#include <optional>

namespace {

const QString kCommand = QStringLiteral("cddb");

void printHelp()
{
    const char* lines[] = {
        "Usage: mp3quillbeck-cli cddb query [OPTIONS] PATH...",
        "       mp3quillbeck-cli cddb name [--match N] [--tags] [OPTIONS] PATH...",
        "",
        "query: asks the CD database for the album whose tracks are the given files (in",
        "the order given) and prints the matches, numbered: N CATEGORY DISCID ARTIST / ALBUM.",
        "name:  reads the chosen match's entry and renames each file after its track by",
        "the file-name pattern (option dateiformat_Text: %N number, %S title, %K artist,",
        "%A album, %G genre), the folder after the disc title, through the preview.",
        "",
        "  --match N         the match to use (as numbered by query); needed when there are several",
        "  --id CATEGORY ID  read this entry directly, without a query",
        "  --tags            also write ID3 tags (title, artist, album, track, year, genre, comment),",
        "                    also where no name changes; recorded for 'undo' as a batch of their own;",
        "                    --dry-run lists them, and without a terminal they need --yes",
        "  --compilation     the album is a sampler: track titles carry 'artist / title'",
        "  --year Y, --genre NAME, --comment TEXT   values for the tags",
        "  --keep-folder     do not rename the folder",
        "  --cd SOURCE       take the disc id from a CD drive or a .cue file instead of the files",
        "  -r, --recursive   take the files inside folders; --mask GLOB for that walk",
    };
    for (const char* l : lines)
        cli::out(QString::fromUtf8(l));
    for (const QString& l : cli::cddbServerOptionsHelp())
        cli::out(l);
    for (const QString& l : cli::confirmOptionsHelp(20))
        cli::out(l);
    cli::out(QStringLiteral("Exit status: 0 done, 1 some renames or tags failed, 2 usage error, no match or a"));
    cli::out(QStringLiteral("failed look-up (nothing renamed)."));
}

// Filled for name only; under query it keeps its defaults, so fixedId is empty there and the disc
// is always worked out.
struct NameOptions {
    int match = 0; // 1-based; 0 none given
    QStringList fixedId;
    bool tags = false;
    bool compilation = false;
    bool keepFolder = false;
    QString year, genre, comment;
};

// Cuts the options of name out of args and steps over all the rest, unknown options included,
// which are left for takeSelection(). On a bad value it returns false with error set; a later
// --match, --year, --genre or --comment replaces an earlier one.
bool takeNameOptions(QStringList& args, NameOptions& o, QString& error)
{
    for (qsizetype i = 0; i < args.size();) {
        const QString a = args.at(i);
        // Serves the options with one value, so '--year=1999' matches as '--year'. The flags and
        // --id are compared with the whole argument, and a form such as '--tags=1' is not taken
        // here.
        const QString name = a.section(u'=', 0, 0);
        QStringList v;
        if (a == QLatin1String("--"))
            break;
        if (a == QLatin1String("--tags")) {
            o.tags = true;
            args.remove(i);
        } else if (a == QLatin1String("--compilation")) {
            o.compilation = true;
            args.remove(i);
        } else if (a == QLatin1String("--keep-folder")) {
            o.keepFolder = true;
            args.remove(i);
        } else if (a == QLatin1String("--id")) {
            if (!cli::takeOptionValues(args, i, 2, o.fixedId, error))
                return false;
        } else if (name == QLatin1String("--match") || name == QLatin1String("--year") || name == QLatin1String("--genre")
                   || name == QLatin1String("--comment")) {
            if (!cli::takeOptionValues(args, i, 1, v, error))
                return false;
            if (name == QLatin1String("--match")) {
                // Refusing 0 keeps it free to mean that no --match was given, which chooseMatch()
                // tests.
                const std::optional<int> n = renaming::strictInteger(v.first());
                if (!n || *n < 1) {
                    error = renaming::notValidIntegerMessage(v.first());
                    return false;
                }
                o.match = *n;
            } else {
                (name == QLatin1String("--year") ? o.year : name == QLatin1String("--genre") ? o.genre : o.comment) =
                    v.first();
            }
        } else {
            ++i;
        }
    }
    return true;
}

// The printed number is the list index plus one, the numbering --match uses; chooseMatch() takes
// the one off again.
void printMatches(const QList<CddbMatch>& matches)
{
    for (qsizetype i = 0; i < matches.size(); ++i)
        cli::out(QString::number(i + 1) + u' ' + matches.at(i).line());
}

// Hands back kUsage so that run() can print and leave in one statement; chooseMatch() drops the
// value and returns an empty optional instead.
int reportFailure(const QString& message)
{
    cli::err(QStringLiteral("mp3quillbeck-cli cddb: ") + message);
    return cli::kUsage;
}

// The chosen match, queried unless given by --id; nothing after a message.
std::optional<CddbMatch> chooseMatch(const CddbLookupConfig& config, const DiscInfo* disc, const NameOptions& o,
                                     const CddbLog& log, CddbServer& server)
{
    // With --id run() works out no disc and disc is null, so this branch must return before the
    // query below dereferences it. No query picks a server either; the first configured one is
    // used.
    if (!o.fixedId.isEmpty()) {
        server = config.first;
        // Builds a match line from the two values, ending in a space with no title behind it;
        // run() replaces an empty title with the one in the entry.
        const auto m = parseMatchLine(o.fixedId.join(u' ') + QStringLiteral(" "));
        if (!m)
            reportFailure(QStringLiteral("'%1' is no category and disc id").arg(o.fixedId.join(u' ')));
        return m;
    }
    const CddbQueryResult r = cddbQuery(config, *disc, log, cli::cddbStatusPrinter());
    if (r.kind != CddbQueryResult::Kind::Matches) {
        reportFailure(r.message);
        return std::nullopt;
    }
    // The entry has to be read from the server that gave this answer, so it goes out to the caller
    // along with the match.
    server = r.server;
    // For --match 4 with three matches the list is printed again, so that a valid number can be
    // picked without another query.
    if (o.match > r.matches.size()) {
        printMatches(r.matches);
        reportFailure(QStringLiteral("there is no match %1").arg(o.match));
        return std::nullopt;
    }
    // Without --match a single match is taken as it is, while several are listed and refused.
    if (o.match == 0 && r.matches.size() > 1) {
        printMatches(r.matches);
        reportFailure(QStringLiteral("%1 matches: choose one with --match N").arg(r.matches.size()));
        return std::nullopt;
    }
    // --match 3 reads index 2, no --match reads index 0. The checks above bound the upper end;
    // kind Matches must come with at least one entry.
    return r.matches.at(o.match == 0 ? 0 : o.match - 1);
}

// The undo log is a local that lives until the naming command has returned; its busy notices go to
// stderr and so stay out of the output on stdout.
int runName(const AlbumNamingJob& job, const cli::ConfirmOptions& confirm, const Options& options)
{
    UndoLog undoLog;
    undoLog.setBusyNotice([](const QString& notice) { cli::err(notice); });
    return cli::runAlbumNamingCommand(kCommand, job, confirm, options, undoLog);
}

int run(const QStringList& arguments)
{
    if (cli::wantsHelp(arguments) || arguments.isEmpty()) {
        // Asked for, the usage is the output; else the message of an error.
        std::optional<cli::UsageOnStderr> onStderr;
        // The optional lets the object outlive this if, so that it is still there while
        // printHelp() writes; it is destroyed at the return.
        if (arguments.isEmpty())
            onStderr.emplace();
        printHelp();
        return arguments.isEmpty() ? cli::kUsage : cli::kOk;
    }
    QStringList args = arguments;
    const QString sub = args.takeFirst();
    if (sub != QLatin1String("query") && sub != QLatin1String("name"))
        return cli::usageError(kCommand, QStringLiteral("unknown sub-command '%1' (query or name)").arg(sub));
    const bool naming = sub == QLatin1String("name");
    cli::ConfirmOptions confirm;
    if (naming)
        cli::takeConfirmOptions(args, confirm);
    cli::CddbServerOptions serverOptions;
    NameOptions nameOptions;
    QString cd, error;
    // Each function removes its own options, and the first failure stops the chain with its
    // message in error. takeSelection() comes after them because it reads what they leave.
    if (!cli::takeCddbServerOptions(args, serverOptions, error) || !cli::takeCdSource(args, cd, error)
        || (naming && !takeNameOptions(args, nameOptions, error)))
        return cli::usageError(kCommand, error);
    cli::Selection sel;
    if (!cli::takeSelection(kCommand, args, sel))
        return cli::kUsage;
    const QStringList files = cli::selectedFiles(sel);
    const Options options = cli::loadOptions();
    const std::optional<CddbLookupConfig> config = cli::cddbConfig(kCommand, serverOptions, options);
    if (!config)
        return cli::kUsage;
    const CddbLog log = cli::cddbLogOf(options);
    std::optional<DiscInfo> disc;
    // The disc serves the query alone, so --id skips it. Under query fixedId is empty, hence disc
    // is set wherever *disc is used below.
    if (nameOptions.fixedId.isEmpty() && !(disc = cli::discOfSelection(kCommand, files, cd)))
        return cli::kUsage;
    if (!naming) {
        const CddbQueryResult r = cddbQuery(*config, *disc, log, cli::cddbStatusPrinter());
        if (r.kind != CddbQueryResult::Kind::Matches)
            return reportFailure(r.message);
        printMatches(r.matches);
        return cli::kOk;
    }
    CddbServer server;
    const std::optional<CddbMatch> match = chooseMatch(*config, disc ? &*disc : nullptr, nameOptions, log, server);
    if (!match)
        return cli::kUsage;
    const CddbEntryResult entry =
        cddbRead(config->settings, server, match->category, match->discId, log, cli::cddbStatusPrinter());
    // A failed read ends the command before the job is built, so no name or tag has been touched
    // yet.
    if (!entry.ok)
        return reportFailure(entry.message);
    AlbumNamingJob job;
    job.selection = files;
    job.entry = entry.entry;
    // The title of the match wins; where it is empty, as can be after --id, the disc title of the
    // entry steps in.
    job.matchTitle = match->title.isEmpty() ? xmcdDiscTitle(entry.entry).value : match->title;
    job.category = match->category;
    job.pattern = options.dateiformat;
    job.fill = renaming::optionsFillText(options);
    job.renameFolder = !nameOptions.keepFolder;
    job.writeTags = nameOptions.tags;
    job.compilation = nameOptions.compilation;
    job.year = nameOptions.year;
    job.genreText = nameOptions.genre;
    job.comment = nameOptions.comment;
    // Like pattern and fill, this and the next two come from the settings file; none of the name
    // options sets them.
    job.respectReadOnly = options.achtungschreibschutz;
    job.allowLyrics3 = options.lyrcstag;
    job.tagFormat = tagformat::fromOptions(options);
    return runName(job, confirm, options);
}

const cli::Registration kRegistration({kCommand, QStringLiteral("looks albums up in the CD database and names them"),
                                       run});

} // namespace
