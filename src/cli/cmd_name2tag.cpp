// "name2tag": fills the ID3v1.1 / Lyrics3 tags from the file names (and the
// names of the folders above them), as "Tags erstellen" on the page
// "Name -> Tag" does.
#include "cli/clipreview.h"
#include "cli/cliprogress.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/selection.h"
#include "cli/tagcommand.h"
#include "config/appfolder.h"
#include "config/filltext.h"
#include "config/inifile.h"
#include "config/messagetable.h"
#include "config/name2tag.h"
#include "filelist/m3u.h"
#include "filelist/prompt.h"
#include "metadata/tagformat.h"
#include "platform/trash.h"
#include "rename/nametotagworker.h"
#include "rename/taggen.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace {

// Builds a NameToTagJob from the command line and the stored options and runs it to write tags
// derived from file names. parse first removes this command's own options; the confirm options and
// the selection are then taken from what is left, in that order. run settles the pattern or
// preset, fills the job, and passes runTagCommand two callbacks, one for the tagging and one for
// the playlist. Pattern warnings and the playlist announcement are printed before that call,
// because writing can happen once it has started.
const QString kCommand = QStringLiteral("name2tag");

void printHelp()
{
    const char* lines[] = {
        "Usage: mp3quillbeck-cli name2tag (--pattern PATTERN | --preset NAME) [--lock FIELD]...",
        "                                 [--playlist [NAME]] [--only-untagged] [--dry-run] [--yes]",
        "                                 [-r] [--mask GLOB] PATH...",
        "       mp3quillbeck-cli name2tag --list-presets",
        "",
        "Writes title, artist, album, year, track and comment taken from each file's name.",
        "  --pattern PATTERN  a quick pattern [schnelles Taggen], e.g. '%N %A - %S': %S title,",
        "                     %K artist, %A album, %J year, %N track, %C comment; each '\\' takes",
        "                     one more folder name in front of the file name ('%K\\%N %S')",
        "  --preset NAME      an album preset of the options (section name2tag), e.g.",
        "                     'Normal Album' or 'Sampler/Compilation'; --list-presets shows them",
        "  --lock FIELD       keep the file's own value of FIELD: title, artist, album, year,",
        "                     comment, genre or track (repeatable)",
        "  --playlist [NAME]  first write a playlist of the files into the folder of the first",
        "                     one, named NAME or after that folder; an existing one goes to the",
        "                     trash and is replaced, as said before anything is written",
        "                     [Playlist erstellen]",
        "  --only-untagged    skip files that already have a tag: ID3v1, or ID3v2 when it is read",
        "                     [nur wenn kein Tag vorhanden]",
        "  -r, --recursive    walk folders (their own entries are skipped)",
        "  --mask GLOB        mask of that walk (default *.mp3)",
        "  --dry-run          print each file's changes (field: old -> new) and write nothing",
        "  -y, --yes          write without asking; without it the changes are shown and",
        "                     confirmed on a terminal, and nothing is written when stdin is no",
        "                     terminal (new: scripts must add --yes)",
        "",
        "The writes are recorded in the tag journal, so 'undo' takes them back ('history').",
        "Year and track keep their old value unless the name gives a number. A file's ID3v2",
        "tag gets the same values in full (see the global flags --id3v2 and --no-id3v2); ID3v1",
        "texts are stored in the code page of id3v1zeichensatz_Text (--codepage), and members",
        "written with '?' for characters it lacks are named on stderr. The options",
        "achtungschreibschutz_Checked, lyrcstag_Checked and zwischenraumwahl_Text apply. Names",
        "that do not fit the pattern are listed on stderr (they are tagged all the same).",
        "Exit status: 0 success, 1 some files failed or did not fit, 2 usage error or not confirmed.",
    };
    for (const char* l : lines)
        cli::out(QString::fromUtf8(l));
}

// Stands in for the dialogs that the playlist writer may open: questions are refused without
// asking anybody, and messages go to stderr. writeAutoPlaylist uses it once an old playlist has
// been moved away.
class CliPlaylistPrompt final : public Prompt {
public:
    // The CLI never appends silently to someone's playlist: it replaces it
    // only when asked to write one and says so.
    bool confirm(const QString&) override { return false; }
    Answer question(const QString&) override { return Answer::No; }
    void information(const QString& text) override { cli::err(text); }
    void error(const QString& text) override { cli::err(text); }
};

// The outcome of parse. Locks and the untagged switch go straight into job, whose other members
// run fills in later. havePattern is kept apart from the pattern text, so that an empty pattern
// given on the command line still counts as given.
struct Parsed {
    NameToTagJob job;
    bool havePattern = false;
    QString presetName;
    bool playlist = false;
    // Used when --playlist comes without a name; autoPlaylistPath receives it in place of one.
    QString playlistName = QStringLiteral("<directoryname>.m3u");
    bool listPresets = false;
};

// The position in the list is cast to TagField, so the order of the names must stay that of the
// enum; swapping two would lock the wrong field. Names are compared exactly, so Title is refused.
std::optional<TagField> fieldByName(const QString& name)
{
    static const QStringList names{QStringLiteral("title"), QStringLiteral("artist"), QStringLiteral("album"),
                                   QStringLiteral("year"), QStringLiteral("comment"), QStringLiteral("genre"),
                                   QStringLiteral("track")};
    const qsizetype i = names.indexOf(name);
    return i < 0 ? std::nullopt : std::optional<TagField>(TagField(i));
}

// Takes this command's options out of args; the rest is the selection.
bool parse(QStringList& args, Parsed& p, QString& error)
{
    // The index moves on only past arguments this command does not know. Taking one out brings the
    // next to the same index: in "--only-untagged song.mp3", song.mp3 lands at 0 and is looked at
    // next. From -- onwards everything is left to the selection.
    for (qsizetype i = 0; i < args.size();) {
        const QString a = args.at(i);
        if (a == QLatin1String("--"))
            break;
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--list-presets")) {
            p.listPresets = true;
            args.remove(i);
        } else if (a == QLatin1String("--only-untagged")) {
            p.job.notagthere = true;
            args.remove(i);
        } else if (a == QLatin1String("--playlist")) {
            p.playlist = true;
            args.remove(i);
            // The name is optional, so the next argument is taken for it only if it ends in .m3u
            // and is no folder. "--playlist mix.m3u song.mp3" takes mix.m3u, while "--playlist
            // song.mp3" leaves song.mp3 to the selection and keeps the default name. The bounds
            // test comes first because --playlist may have been the last argument.
            if (i < args.size() && args.at(i).endsWith(QLatin1String(".m3u"), Qt::CaseInsensitive)
                && !QFileInfo(args.at(i)).isDir())
                p.playlistName = args.takeAt(i);
        } else if (a == QLatin1String("--pattern") || a == QLatin1String("--preset") || a == QLatin1String("--lock")) {
            if (!hasValue) {
                error = QStringLiteral("%1 needs a value").arg(a);
                return false;
            }
            const QString v = args.at(i + 1);
            // Takes out the option together with its value, which has been copied just above; the
            // checks below work on the copies.
            args.remove(i, 2);
            if (a == QLatin1String("--lock")) {
                const std::optional<TagField> f = fieldByName(v);
                if (!f) {
                    error = QStringLiteral("--lock takes title, artist, album, year, comment, genre or track, not '%1'").arg(v);
                    return false;
                }
                p.job.locks[size_t(*f)] = true;
            } else if (p.havePattern || !p.presetName.isEmpty()) {
                // Shared by both options, so a second pattern, a second preset and a mix of the
                // two are all refused.
                error = QStringLiteral("give either --pattern or --preset, once");
                return false;
            } else if (a == QLatin1String("--pattern")) {
                p.havePattern = true;
                p.job.parsing.fastTag = v;
            } else {
                p.presetName = v;
            }
        } else {
            ++i;
        }
    }
    return true;
}

int listPresets(const Tname2tag& presets)
{
    for (const Tname2tagrec& r : presets)
        cli::out(r.name);
    return cli::kOk;
}

// The playlist's place, and what happens to one already there: said with
// the plan, before anything is asked or written.
void announceAutoPlaylist(const QString& path, bool dryRun)
{
    // Looks and reports, but changes nothing; the move and the writing happen in
    // writeAutoPlaylist. For a dry run the wording turns into "would go" and "would be".
    if (QFileInfo::exists(path))
        cli::err(QStringLiteral("%1: the playlist there %2 to the trash and a new one %3 written")
                     .arg(path, dryRun ? QStringLiteral("would go") : QStringLiteral("goes"),
                          dryRun ? QStringLiteral("would be") : QStringLiteral("is")));
    else
        cli::err(QStringLiteral("%1: a playlist of the files %2 written").arg(path, dryRun ? QStringLiteral("would be")
                                                                                         : QStringLiteral("is")));
}

// A playlist already there is the user's: it goes to the trash, where it can
// be fetched back, before the new one takes its name.
void writeAutoPlaylist(const QString& path, const QStringList& files)
{
    QStringList names;
    for (const QString& f : files)
        names << QFileInfo(f).fileName();
    QString error;
    // Looked up again, since the announcement may be some time ago when this runs. If the move
    // fails, the old playlist stays where it is and no new one is written. The caller learns
    // nothing of it: failures here are told on stderr only.
    if (QFileInfo::exists(path) && !platform::moveToTrash(path, &error)) {
        cli::err(QStringLiteral("%1: not replaced, it cannot go to the trash (%2); no playlist written").arg(path, error));
        return;
    }
    CliPlaylistPrompt prompt;
    error = playlist::schreibeplaylist(path, names, true, prompt, defaultMessages().at(msg::ZurPlaylist));
    if (!error.isEmpty())
        cli::err(QStringLiteral("%1: %2").arg(path, error));
}

// A code of tag to name (%T, %G, ...) in a quick pattern takes its part of
// the name and drops it: said before anything is written.
void warnOfUnknownCodes(const QString& pattern)
{
    for (const renaming::UnknownNameCode& u : renaming::unknownQuickPatternCodes(pattern)) {
        // In %%1 the first percent sign stays and %1 is replaced, so the letter T comes out as %T.
        QString text = QStringLiteral("mp3quillbeck-cli name2tag: warning: %%1 is no code of name to tag; its part of "
                                      "the name is not written to any field")
                           .arg(u.letter);
        // A null character stands for no suggestion. For the letter T with N as the suggestion the
        // addition reads "(did you mean %N? The track is %N here)"; in other cases the second
        // place is filled with nothing.
        if (!u.meant.isNull())
            text += QStringLiteral(" (did you mean %%1?%2)")
                        .arg(u.meant)
                        .arg(u.meant == QLatin1Char('N') && u.letter == QLatin1Char('T')
                                 ? QStringLiteral(" The track is %N here")
                                 : QString());
        cli::err(text + QStringLiteral("; known: %S title, %K artist, %A album, %C comment, %J year, %N track"));
    }
}

int run(const QStringList& arguments)
{
    if (cli::wantsHelp(arguments)) {
        printHelp();
        return cli::kOk;
    }
    QStringList args = arguments;
    Parsed p;
    QString error;
    if (!parse(args, p, error))
        return cli::usageError(kCommand, error);
    const Tname2tag presets = name2tagstore::read(SettingsFile(settingsPath()).load());
    // Comes before the checks for a pattern and for paths, so --list-presets works without either.
    if (p.listPresets)
        return listPresets(presets);
    if (!p.havePattern && p.presetName.isEmpty())
        return cli::usageError(kCommand, QStringLiteral("give --pattern or --preset"));
    cli::ConfirmOptions confirm;
    // Has to come before takeSelection, which would otherwise find --dry-run and --yes among the
    // paths.
    cli::takeConfirmOptions(args, confirm);
    cli::Selection sel;
    if (!cli::takeSelection(kCommand, args, sel))
        return cli::kUsage;
    NameToTagJob& job = p.job;
    // Chooses the source of the rules: the album preset when no pattern was given, else the quick
    // pattern that parse has stored in fastTag.
    job.parsing.presets = !p.havePattern;
    if (p.havePattern)
        warnOfUnknownCodes(job.parsing.fastTag);
    if (!p.havePattern) {
        // Preset names must match exactly, including case; the spelling is the one --list-presets
        // prints.
        const auto it = std::find_if(presets.begin(), presets.end(), [&](const Tname2tagrec& r) { return r.name == p.presetName; });
        if (it == presets.end())
            return cli::usageError(kCommand, QStringLiteral("no album preset named '%1' (see --list-presets)").arg(p.presetName));
        // The job gets its own copy of the preset and does not depend on the list it was found in.
        job.parsing.preset = *it;
    }
    const Options options = cli::loadOptions();
    job.parsing.fill = renaming::optionsFillText(options);
    job.fromName = true;
    job.leaveold = true; // a locked field keeps the file's own value
    job.respectReadOnly = options.achtungschreibschutz;
    job.allowLyrics3 = options.lyrcstag;
    job.tagFormat = tagformat::fromOptions(options);
    job.selection = sel.paths;
    job.recursive = sel.recursive;
    job.mask = FileMask(sel.mask);
    // Needs the selection, the recursive flag and the mask set above, as it works on the same job
    // that is run later. Without --playlist the list stays empty, and so does the path below,
    // which switches off both the announcement and the writing.
    const QStringList files = p.playlist ? nameToTagFiles(job) : QStringList();
    const QString playlistPath = files.isEmpty() ? QString() : playlist::autoPlaylistPath(files.first(), p.playlistName);
    if (!playlistPath.isEmpty())
        announceAutoPlaylist(playlistPath, confirm.dryRun);
    // Holds files and playlistPath by reference. Both are locals of run, so the callback must not
    // be kept beyond the call of runTagCommand.
    const auto playlistFirst = [&] {
        if (!playlistPath.isEmpty())
            writeAutoPlaylist(playlistPath, files);
    };
    return cli::runTagCommand(kCommand, confirm, options, sel.paths, [&] {
        cli::CliProgress progress;
        // Runs inside the callback, so a new progress object is made for it and no file is tagged
        // before runTagCommand decides to call.
        const NameToTagResult r = runNameToTag(job, progress);
        for (const QString& f : r.unmatched)
            cli::err(QStringLiteral("%1: name does not fit the pattern").arg(f));
        // A flat list of pairs, path and then message: four entries stand for two failures.
        // Testing i + 1 keeps the second access in range even if the length were odd.
        for (qsizetype i = 0; i + 1 < r.errors.size(); i += 2)
            cli::err(QStringLiteral("%1: %2").arg(r.errors.at(i), r.errors.at(i + 1)));
        // Pairs again, here the path and the fields that lost characters.
        for (qsizetype i = 0; i + 1 < r.unencodable.size(); i += 2)
            cli::err(QStringLiteral("%1: note: %2 written with '?' for characters %3 cannot hold")
                         .arg(r.unencodable.at(i), r.unencodable.at(i + 1), job.tagFormat.codec.name()));
        // A name that did not fit leads to kSomeFailed just as an error does, while the notes
        // about '?' characters leave the status alone.
        return r.errors.isEmpty() && r.unmatched.isEmpty() ? cli::kOk : cli::kSomeFailed;
    }, playlistFirst);
}

const cli::Registration kRegistration({kCommand, QStringLiteral("writes tags taken from the file names (see --help)"), run});

} // namespace
