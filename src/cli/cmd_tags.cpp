// "tags": shows, writes and removes the ID3v1.1, Lyrics3 v2.00 and ID3v2 tags
// of the selected files with the same workers as the page "Name -> Tag".
#include "cli/clipreview.h"
#include "cli/cliprogress.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/selection.h"
#include "cli/tagcommand.h"
#include "cli/utf8lines.h"
#include "config/strictint.h"
#include "config/textfile.h"
#include "filelist/prompt.h"
#include "metadata/genres.h"
#include "metadata/id3v1.h"
#include "metadata/lyrics3.h"
#include "metadata/tagbatch.h"
#include "metadata/tagformat.h"
#include "metadata/tagremoval.h"
#include "platform/filemove.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <string_view>
#include <optional>

namespace {

// Names the command in the registration, in usage errors and in the tag command. It has to be
// initialised before kRegistration at the end, so it stays above it.
const QString kCommand = QStringLiteral("tags");
// Used twice in remove: printed there when no path is left, and handed to the removal worker as
// its own message for that case.
const QString kNothingSelected = QStringLiteral("Keine Datei[n] gewählt - NIX ZU TUN :(");

void printHelp()
{
    const char* lines[] = {
        "Usage: mp3quillbeck-cli tags show [-r] [--mask GLOB] PATH...",
        "       mp3quillbeck-cli tags write [MEMBER OPTIONS] [-r] [--mask GLOB] PATH...",
        "       mp3quillbeck-cli tags remove all|id3v2|lyrics3|id3v1 [-r] [--mask GLOB] PATH...",
        "       mp3quillbeck-cli tags genres",
        "",
        "show    prints for each file the tags found (ID3v1, Lyrics3v1, Lyrics3v2, ID3v2.N or none),",
        "        then 'member: value' lines: title, artist, album, year, comment, track (0 = none),",
        "        genre (number and name), author, info, lyrics, images and further Lyrics3 fields",
        "        ('field XYZ: value'). In values a line break reads \\n, a backslash \\\\.",
        "write   writes an ID3v1.1 tag, and a Lyrics3 v2.00 tag for texts over 30 bytes and for",
        "        author, info, lyrics and images. Members not given keep the file's value:",
        "          --title T  --artist A  --album A  --year Y (4 bytes kept)  --comment C",
        "          --track N (0 to 255, 0 = none)  --genre NAME|NUMBER ('-' = none, see 'tags genres')",
        "          --author A  --info TEXT  --lyrics-file FILE  --image LINE (repeatable; replaces",
        "          the image lines, each 'path||description||[mm:ss]')",
        "remove  all      every tag: ID3v1, Lyrics3 and ID3v2",
        "        id3v2    the ID3v2 tag at the start (the file is rewritten safely)",
        "        lyrics3  the Lyrics3 tag; long texts keep their first 30 bytes in the ID3v1 tag",
        "        id3v1    the ID3v1 tag with the Lyrics3 tag in front of it",
        "",
        "ID3v1 and Lyrics3 texts are stored in the code page of id3v1zeichensatz_Text (default",
        "Windows-1252; --codepage NAME for one run); other characters become '?', and each member",
        "written so is named on stderr. With id3v2lesen_Checked (default; --no-id3v2 to switch it",
        "off) the values of an ID3v2 tag (2.2 to 2.4) win over the ID3v1 ones, and 'show' names",
        "the frames they came from. write also sets title to genre in a file's ID3v2 tag, keeping",
        "its version and every other frame byte for byte, as id3v2schreiben_Text says",
        "(--id3v2 existing|always|never); a tag that cannot be changed frame by frame is left whole and",
        "the file reported (exit status 1). The comment is the COMM frame without a description.",
        "The options achtungschreibschutz_Checked (leave read-only files alone) and",
        "lyrcstag_Checked (write Lyrics3 tags) apply; see 'mp3quillbeck-cli options'.",
        "  -r, --recursive  walk folders (their own entries are skipped)",
        "  --mask GLOB      mask of that walk (default *.mp3)",
        "  --dry-run        write and remove: print each file's changes (field: old -> new, tags",
        "                   added or removed) and change nothing",
        "  -y, --yes        write and remove without asking; without it the changes are shown and",
        "                   confirmed on a terminal, and nothing is written when stdin is no",
        "                   terminal (new: scripts that wrote tags before must add --yes)",
        "Every tag write is recorded in the tag journal beside the undo log (tagjournal_Checked),",
        "so 'undo' takes the batch back; see 'history'.",
        "Exit status: 0 success, 1 some files failed (listed on stderr), 2 usage error or not",
        "confirmed.",
    };
    // Some of the table's text could leave ASCII at any edit, so the lines are decoded as UTF-8
    // and not by a local code page.
    for (const char* l : lines)
        cli::out(QString::fromUtf8(l));
}

// Stands in for the dialogs of the removal worker. Questions are answered with no at once, so a
// run never blocks on one, and both kinds of message go to stderr, which keeps stdout free for
// output that scripts read.
class CliPrompt final : public Prompt {
public:
    bool confirm(const QString&) override { return false; }
    void information(const QString& text) override { cli::err(text); }
    void error(const QString& text) override { cli::err(text); }
};

// Each kind found adds a word with a leading space, so several can follow one another on the
// "tags:" line: an ID3v1 tag together with an ID3v2 tag of version 3 gives " ID3v1 ID3v2.3".
void appendFound(cli::Utf8Lines& out, const Ttagrec& tag)
{
    if (tag.hasId3v1)
        out.ascii(" ID3v1");
    if (tag.lyricsKind == 1)
        out.ascii(" Lyrics3v1");
    else if (tag.lyricsKind == 2)
        out.ascii(" Lyrics3v2");
    if (tag.id3v2Version) {
        out.ascii(" ID3v2.");
        out.number(tag.id3v2Version);
    }
    if (!tag.otherFormat.isEmpty()) {
        out.ascii(" ");
        out.text(tag.otherFormat);
    }
    // Repeats the four tests above in negated form. A new kind of tag has to be added in both
    // places, or a file that has just that kind would also read "none".
    if (!tag.hasId3v1 && !tag.lyricsKind && !tag.id3v2Version && tag.otherFormat.isEmpty())
        out.ascii(" none");
}

// The ID3v2 frames whose values the members below show.
void appendId3v2Frames(cli::Utf8Lines& out, const Ttagrec& tag)
{
    // Without frames the whole line is left out, so a reader of the output cannot count on a fixed
    // number of lines for each file.
    if (tag.id3v2Frames.isEmpty())
        return;
    out.ascii("\n  id3v2 frames:");
    for (const QString& id : tag.id3v2Frames) {
        out.ascii(" ");
        out.text(id);
    }
}

// The lines of one file; one line per value, as scripts read line by line.
void showBlock(cli::Utf8Lines& out, const QString& path, bool hasTag, const Ttagrec& tag)
{
    // The pieces begin with their line break instead of ending with it, so a part can be left out
    // without leaving an empty line. The break that ends the block is written once, at the bottom.
    out.text(path);
    out.ascii("\n  tags:");
    appendFound(out, tag);
    appendId3v2Frames(out, tag);
    // A file without a tag gets its path and the "tags:" line, not a list of empty members.
    if (hasTag) {
        // The table points into tag instead of copying the texts, and its order is the order of
        // the output lines.
        const std::pair<std::string_view, const QString*> members[] = {
            {"\n  title: ", &tag.title},     {"\n  artist: ", &tag.artist}, {"\n  album: ", &tag.album},
            {"\n  year: ", &tag.year},       {"\n  comment: ", &tag.comment}, {"\n  track: ", &tag.track},
        };
        for (const auto& [name, value] : members) {
            out.ascii(name);
            // Comments, lyrics and other values may contain line breaks. Escaping keeps each value
            // on one line, which the line-by-line format depends on.
            out.escaped(*value);
        }
        out.ascii("\n  genre: ");
        out.number(tag.genre);
        out.ascii(" ");
        out.text(genreName(tag.genre));
        const std::pair<std::string_view, const QString*> lyrics3[] = {
            {"\n  author: ", &tag.author}, {"\n  info: ", &tag.info},
            {"\n  lyrics: ", &tag.lyrics}, {"\n  images: ", &tag.images},
        };
        for (const auto& [name, value] : lyrics3) {
            out.ascii(name);
            out.escaped(*value);
        }
        // These come from the file as id and value pairs, so the id is escaped like the value:
        // neither may break the line structure.
        for (const Tfield& f : tag.lyrtag.fields) {
            out.ascii("\n  field ");
            out.escaped(f.id);
            out.ascii(": ");
            out.escaped(f.value);
        }
    }
    out.ascii("\n");
    out.endRecord();
}

// The files of the selection with progress and the report of failures.
class FileRun {
public:
    // Writing walks a folder's contents in the desktop program's order
    // (reversed); a listing reads in name order, as every listing command does.
    explicit FileRun(const cli::Selection& sel, InsertOrder order = InsertOrder::Reverse)
        : sel_(sel)
        , files_(cli::expanded(sel, order))
    {
        // The total is the number of entries after the selection was expanded, not the number of
        // paths given, and done counts towards it.
        progress_.start(int(files_.size()));
    }
    const QStringList& files() const { return files_; }
    // Marks file i as handled; a failure goes to stderr.
    void done(qsizetype i, bool ok, const QString& error)
    {
        // Called once for each index, whether the work succeeded or not. A folder met in a
        // recursive walk fails in the worker but is neither reported nor counted here; it still
        // moves the progress on.
        const QString& path = files_.at(i);
        // Folders met in a recursive walk are skipped; named alone, a folder is an error.
        if (!ok && !(sel_.recursive && QFileInfo(path).isDir())) {
            // If the path is no longer there, the worker's message is replaced by the usual one
            // for a missing path. One failure raises the count and the run goes on.
            cli::err(platform::entryExists(path) ? path + QStringLiteral(": ") + error : cli::noSuchPath(path));
            ++failed_;
        }
        // The index starts at 0 and the progress counts finished files: with three files the steps
        // are 1, 2 and 3, and the last one reaches the total.
        progress_.step(int(i + 1));
    }
    // The exit status.
    int finish()
    {
        // To be called after the last done, since it closes the progress and turns the number of
        // failures into the status. A single failure among many files is enough for kSomeFailed.
        progress_.finish();
        return failed_ ? cli::kSomeFailed : cli::kOk;
    }

private:
    // Only a reference, so the selection must live longer than the FileRun built from it. The file
    // list is a copy and cannot change during the run, which keeps the indexes given to done
    // valid.
    const cli::Selection& sel_;
    const QStringList files_;
    cli::CliProgress progress_;
    int failed_ = 0;
};

// Runs work on every file of the selection, one after the other.
int forEachFile(const cli::Selection& sel, const std::function<bool(const QString&, QString*)>& work)
{
    // The files are handled in the default reversed order. The error text is new for each file, so
    // a message cannot carry over to the next one, and a false result from work does not end the
    // loop.
    FileRun run(sel);
    for (qsizetype i = 0; i < run.files().size(); ++i) {
        QString error;
        const bool ok = work(run.files().at(i), &error);
        run.done(i, ok, error);
    }
    return run.finish();
}

int show(QStringList args)
{
    cli::Selection sel;
    if (!cli::takeSelection(kCommand, args, sel, true))
        return cli::kUsage;
    // The run is set up before the reading starts, as the callback below uses its list to find the
    // path for an index.
    FileRun run(sel, InsertOrder::Enumeration);
    cli::Utf8Lines out;
    const TagFormat format = tagformat::fromOptions(cli::loadOptions());
    // The callback receives an index into run.files() with the reading for it. It prints the block
    // first and then marks the file as handled, using the same empty-error test for both. A file
    // without a tag has no error, so it is shown and does not count as failed.
    readTagsInOrder(
        run.files(),
        [&](qsizetype i, const TagReading& r) {
            if (r.error.isEmpty())
                showBlock(out, run.files().at(i), r.hasTag, r.tag);
            else
                out.flush(); // the message follows what was shown before it
            run.done(i, r.error.isEmpty(), r.error);
        },
        0, format);
    return run.finish();
}

// The members given on the command line, applied over each file's tag.
struct TagEdits {
    // The options are parsed once and kept as functions that are run over the tag read from each
    // file, so a member without an edit keeps its value. They run in the order given: with
    // "--title A --title B" the title ends as B.
    QList<std::function<void(Ttagrec&)>> edits;
};

// Brings all three kinds of line break to CR LF. The pairs must be reduced first, or the CR and
// the LF of one pair would count as two breaks. "a\r\nb\rc" turns into "a\nb\rc", then "a\nb\nc",
// then "a\r\nb\r\nc".
QString crlf(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// Checks a --track value before any file is touched. An empty value means no track and is stored
// as "0", the same as an explicit 0; 255 is still accepted and 256 is refused.
bool parseTrack(const QString& value, QString& track, QString* error)
{
    if (value.isEmpty()) {
        track = QStringLiteral("0");
        return true;
    }
    const std::optional<int> n = renaming::strictInteger(value);
    if (!n) {
        *error = renaming::notValidIntegerMessage(value);
        return false;
    }
    if (*n < 0 || *n > 255) {
        *error = QStringLiteral("--track takes 0 to 255 (an ID3v1.1 tag has one byte for it), not %1").arg(*n);
        return false;
    }
    // Written anew from the parsed number, so the tag gets plain decimal digits however the value
    // was spelled.
    track = QString::number(*n);
    return true;
}

// Tries the value as a number first and looks it up as a name only if it is none, so a numeric
// value is never searched among the names. The range check includes kGenreUndefined itself.
bool parseGenre(const QString& value, int& genre, QString* error)
{
    if (const std::optional<int> n = renaming::strictInteger(value)) {
        if (*n < 0 || *n > kGenreUndefined) {
            *error = QStringLiteral("--genre takes a number from 0 to 148, not %1").arg(*n);
            return false;
        }
        genre = *n;
        return true;
    }
    // The lookup answers "-" with kGenreUndefined, which is turned into kGenreNone below. This
    // applies to names only: the same number typed as digits has already returned above unchanged.
    const std::optional<int> n = genreByName(value);
    if (!n) {
        *error = QStringLiteral("unknown genre '%1' (see 'mp3quillbeck-cli tags genres')").arg(value);
        return false;
    }
    // "-" is no genre.
    genre = *n == kGenreUndefined ? kGenreNone : *n;
    return true;
}

// Takes one member option (with its value) at args[i]; false for a usage error.
bool takeMember(const QString& name, const QString& value, TagEdits& e, QStringList& images, bool& imagesGiven,
                QString* error)
{
    // Adds an edit that sets one text member. The stored function holds its own copies of the
    // member pointer and the value, because the argument list they come from is changed while
    // parsing goes on and is gone when the edits run.
    auto text = [&e](QString Ttagrec::*member, const QString& v) {
        e.edits.append([member, v](Ttagrec& t) { t.*member = v; });
    };
    // The year is cut to four characters, so "20245" becomes "2024", and info gets uniform line
    // breaks; the other texts in this part are stored as given. A name that matches no branch ends
    // in "return true" without an edit, so the caller has to ask isMemberOption first.
    if (name == QLatin1String("--title"))
        text(&Ttagrec::title, value);
    else if (name == QLatin1String("--artist"))
        text(&Ttagrec::artist, value);
    else if (name == QLatin1String("--album"))
        text(&Ttagrec::album, value);
    else if (name == QLatin1String("--year"))
        text(&Ttagrec::year, value.left(4));
    else if (name == QLatin1String("--comment"))
        text(&Ttagrec::comment, value);
    else if (name == QLatin1String("--author"))
        text(&Ttagrec::author, value);
    else if (name == QLatin1String("--info"))
        text(&Ttagrec::info, crlf(value));
    else if (name == QLatin1String("--track")) {
        // Parsed into a local variable first, so a refused value returns before an edit is added.
        QString track;
        if (!parseTrack(value, track, error))
            return false;
        text(&Ttagrec::track, track);
    } else if (name == QLatin1String("--genre")) {
        int genre = kGenreNone;
        if (!parseGenre(value, genre, error))
            return false;
        e.edits.append([genre](Ttagrec& t) { t.genre = genre; });
    } else if (name == QLatin1String("--lyrics-file")) {
        // Opened and read once while the options are parsed, not again for each audio file. A file
        // that cannot be opened is therefore a usage error, and no tag has been changed by then.
        // With a limit of 99,999 bytes the read stops at 4 * 99,999 + 4 = 400,000.
        QFile f(value);
        if (!f.open(QIODevice::ReadOnly)) {
            *error = value + QStringLiteral(": ") + f.errorString();
            return false;
        }
        // A Lyrics3 field holds 99,999 bytes; in UTF-8 that is at most four
        // times as many. More is never read (a device would never end); the
        // write then says the text was cut.
        text(&Ttagrec::lyrics, crlf(textfile::decode(f.read(4 * lyrics3::kMaxValueBytes + 4))));
    } else if (name == QLatin1String("--image")) {
        // Only collected here. An edit for each line would overwrite the one before, as they all
        // set the same member; takeMembers makes one edit of them at the end.
        images.append(value);
        imagesGiven = true;
    }
    return true;
}

// This list has to agree with the branches in takeMember. A name found only here would be accepted
// and dropped without effect, and one found only there would never be reached, since takeMembers
// leaves unknown names in the arguments.
bool isMemberOption(const QString& name)
{
    static const QStringList names = {QStringLiteral("--title"),  QStringLiteral("--artist"),
                                      QStringLiteral("--album"),  QStringLiteral("--year"),
                                      QStringLiteral("--comment"), QStringLiteral("--track"),
                                      QStringLiteral("--genre"),  QStringLiteral("--author"),
                                      QStringLiteral("--info"),   QStringLiteral("--lyrics-file"),
                                      QStringLiteral("--image")};
    return names.contains(name);
}

// Cuts the member options and their values out of args and leaves the rest, such as -r, --mask and
// the paths, in their order for the later parsers.
bool takeMembers(QStringList& args, TagEdits& e, QString* error)
{
    QStringList images;
    bool imagesGiven = false;
    // The index advances only past arguments that stay; after a removal the next one already
    // stands at i. With {"-r", "--title", "X", "a.mp3"} it goes to 1, two entries are removed
    // there, and "a.mp3" is now the entry at 1.
    for (qsizetype i = 0; i < args.size();) {
        const QString a = args.at(i);
        if (a == QLatin1String("--"))
            break;
        QString name = a;
        QString value;
        // The number of arguments the option uses: 2 for "--title X", 1 for "--title=X".
        qsizetype take = 2;
        // Splits at the first '=', so "--title=a=b" gives the value "a=b". The position must be
        // above 2 so that a name is left after the dashes, and a path such as "a=b.mp3" is not
        // split because it does not begin with "--".
        if (const qsizetype eq = a.indexOf(QLatin1Char('=')); a.startsWith(QLatin1String("--")) && eq > 2) {
            name = a.left(eq);
            value = a.mid(eq + 1);
            take = 1;
        }
        // Only the copies in name and value were split. An option that belongs to another parser,
        // such as "--mask=*.wav", therefore stays in args whole.
        if (!isMemberOption(name)) {
            ++i;
            continue;
        }
        if (take == 2) {
            if (i + 1 >= args.size()) {
                *error = name + QStringLiteral(" needs a value");
                return false;
            }
            value = args.at(i + 1);
        }
        if (!takeMember(name, value, e, images, imagesGiven, error))
            return false;
        args.remove(i, take);
    }
    // One edit replaces all image lines of the file by the given ones, joined with CR LF: two
    // options give two lines. A single "--image=" gives an empty text and so clears them. Without
    // the option no edit is added and the file's lines stay.
    if (imagesGiven) {
        const QString joined = images.join(QStringLiteral("\r\n"));
        e.edits.append([joined](Ttagrec& t) { t.images = joined; });
    }
    return true;
}

// Written, with '?' for what the code page cannot hold: said, but no failure.
void reportUnencodable(const QString& path, const Ttagrec& tag, const Ttagrec& before, bool allowLyrics3,
                       const TagFormat& format)
{
    // The tag is passed together with its state before the edits, and with the codec the texts are
    // stored in, so the members named are those of this write. An empty list means there is
    // nothing to say.
    const QStringList lost = unencodableMembers(tag, allowLyrics3, format.codec, &before);
    if (lost.isEmpty())
        return;
    // A note only: there is no return value, so the exit status is not affected. The remark about
    // the ID3v2 tag is added only if the settings let such a tag be written.
    cli::err(path + QStringLiteral(": note: ") + lost.join(QStringLiteral(", "))
             + QStringLiteral(" written with '?' for characters ") + format.codec.name()
             + QStringLiteral(" cannot hold")
             + (format.writeId3v2 != Id3v2Write::Never ? QStringLiteral(" (an ID3v2 tag, where written, holds the whole text)")
                                                       : QString()));
}

int write(QStringList args)
{
    TagEdits edits;
    QString error;
    // The member options are taken first because their values may look like other options. In
    // "--title -y" the "-y" is the title; if the confirm options were taken before, it would be
    // read as consent and the title would be missing.
    if (!takeMembers(args, edits, &error))
        return cli::usageError(kCommand, error);
    // Without an edit the files would be written again with the values they already have, so this
    // is refused before the selection is looked at.
    if (edits.edits.isEmpty())
        return cli::usageError(kCommand, QStringLiteral("tags write needs at least one member option, such as --title"));
    cli::ConfirmOptions confirm;
    cli::takeConfirmOptions(args, confirm);
    cli::Selection sel;
    if (!cli::takeSelection(kCommand, args, sel))
        return cli::kUsage;
    const Options options = cli::loadOptions();
    const TagFormat format = tagformat::fromOptions(options);
    Ttagrec tag;
    // The outer lambda is the work handed to the tag command, and the inner one handles a single
    // file. What the inner one returns goes to FileRun::done, which reports it and forms the exit
    // status.
    return cli::runTagCommand(kCommand, confirm, options, sel.paths, [&] { return forEachFile(sel, [&](const QString& path, QString* err) {
        // Folders from a recursive walk end up here too and return false, but FileRun::done drops
        // that result. The message about -r is seen only for a folder named without it.
        if (!QFileInfo(path).isFile()) {
            const QFileInfo info(path);
            *err = info.isDir()    ? QStringLiteral("Is a folder (use -r to walk it)")
                   : info.exists() ? QStringLiteral("Not a regular file; left as it is")
                                   : QStringLiteral("no such file or folder");
            return false;
        }
        readTag(path, tag, nullptr, format);
        // Must be copied between reading and editing: this is the state that the report on
        // unencodable characters gets for comparison.
        const Ttagrec before = tag;
        for (const auto& edit : edits.edits)
            edit(tag);
        // On failure writeTag has put its reason into err, and the notes below are skipped, as
        // they speak of a tag that was written.
        if (!writeTag(path, tag, options.achtungschreibschutz, options.lyrcstag, err, format))
            return false;
        reportUnencodable(path, tag, before, options.lyrcstag, format);
        // Written, but not all of it: the size fields of Lyrics3 cap a text.
        const QStringList cuts =
            options.lyrcstag && needsLyrics3(tag, format.codec) ? lyrics3Cuts(tag, format.codec) : QStringList();
        // Cut texts return false although the file has been written. That brings the warning to
        // stderr and makes the exit status kSomeFailed, while the remaining files are still
        // handled.
        if (cuts.isEmpty())
            return true;
        *err = QStringLiteral("warning: written with texts longer than a Lyrics3 field holds (")
               + cuts.join(QStringLiteral("; ")) + QLatin1Char(')');
        return false;
    }); });
}

int remove(QStringList args)
{
    if (args.isEmpty())
        return cli::usageError(kCommand, QStringLiteral("tags remove needs all, id3v2, lyrics3 or id3v1"));
    // The kind has to be the first argument after "remove". It is taken off before the options are
    // parsed, so that it is not mistaken for a path.
    const QString kind = args.takeFirst();
    cli::ConfirmOptions confirm;
    cli::takeConfirmOptions(args, confirm);
    // Has no value yet; each branch below either sets it or returns with a usage error.
    TagRemoval what;
    if (kind == QLatin1String("all"))
        what = TagRemoval::All;
    else if (kind == QLatin1String("id3v2"))
        what = TagRemoval::Id3v2;
    else if (kind == QLatin1String("lyrics3"))
        what = TagRemoval::Lyrics3;
    else if (kind == QLatin1String("id3v1"))
        what = TagRemoval::Id3v1;
    else
        return cli::usageError(kCommand, QStringLiteral("unknown tag kind '%1'").arg(kind));
    cli::Selection sel;
    QString error;
    if (!cli::takeSelectionOptions(args, sel, &error))
        return cli::usageError(kCommand, error);
    // What is left and begins with '-' is an unknown option, unless something of that name exists:
    // a file called "-x" is then accepted as a path. The check comes before setPaths, so a
    // mistyped option is not treated as a missing file.
    for (const QString& a : args)
        if (a.startsWith(QLatin1Char('-')) && a != QLatin1String("--") && !QFileInfo::exists(a))
            return cli::usageError(kCommand, QStringLiteral("unknown option '%1'").arg(a));
    cli::setPaths(sel, args);

    const Options options = cli::loadOptions();
    TagRemovalSettings settings;
    settings.recursive = sel.recursive;
    settings.mask = sel.mask;
    settings.respectReadOnly = options.achtungschreibschutz;
    settings.nothingSelected = kNothingSelected;
    if (sel.paths.isEmpty()) {
        cli::err(kNothingSelected);
        return cli::kUsage;
    }
    // The paths are checked together before the work starts. With one mistyped path among ten,
    // nothing is removed from the other nine.
    if (!cli::allPathsExist(kCommand, sel.paths))
        return cli::kUsage;
    // The worker gets the whole selection and walks the folders itself, so the file loop used for
    // writing is not needed; it returns its failures as a list, which is printed after the run.
    return cli::runTagCommand(kCommand, confirm, options, sel.paths, [&] {
        CliPrompt prompt;
        cli::CliProgress progress;
        const TagRemovalResult result = removeTags(what, sel.paths, settings, prompt, progress);
        for (const TagRemovalFailure& f : result.failures)
            cli::err(f.path + QStringLiteral(": ") + f.message);
        return result.failures.isEmpty() ? cli::kOk : cli::kSomeFailed;
    });
}

// The upper end is included and is the same as in parseGenre, so each number listed can be given
// to --genre.
int genres()
{
    for (int n = 0; n <= kGenreUndefined; ++n)
        cli::out(QString::number(n) + QLatin1Char(' ') + genreName(n));
    return cli::kOk;
}

int run(const QStringList& arguments)
{
    QStringList args = arguments;
    // "--help" counts anywhere in the arguments, "-h" only in first place; further back it is left
    // to the subcommand's parser.
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")
        || args.contains(QLatin1String("--help"))) {
        // Asked for, the usage is the output; else the message of an error.
        std::optional<cli::UsageOnStderr> onStderr;
        // The optional lets the redirection exist only when there are no arguments, while it still
        // lasts until the end of the block and so covers printHelp.
        if (args.isEmpty())
            onStderr.emplace();
        printHelp();
        return args.isEmpty() ? cli::kUsage : cli::kOk;
    }
    // The list cannot be empty here, as that case returned above. The subcommand's name is
    // removed, so its handler sees just its own options and paths.
    const QString sub = args.takeFirst();
    if (sub == QLatin1String("show"))
        return show(args);
    if (sub == QLatin1String("write"))
        return write(args);
    if (sub == QLatin1String("remove"))
        return remove(args);
    if (sub == QLatin1String("genres"))
        return genres();
    return cli::usageError(kCommand, QStringLiteral("unknown subcommand '%1'").arg(sub));
}

// Built during static initialisation, which is how the command becomes known without a call from
// elsewhere in this code. It refers to run, so it stands below it.
const cli::Registration kRegistration({kCommand, QStringLiteral("show, write or remove ID3v1, Lyrics3 and ID3v2 tags"),
                                       run});

} // namespace
