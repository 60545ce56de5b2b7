// "discid": the CD-database description of an album made of the given
// files, or of a CD (drive or cue sheet).
#include "cli/cddbcommand.h"
#include "cli/command.h"
#include "cli/console.h"

namespace {

const QString kCommand = QStringLiteral("discid");

void printHelp()
{
    const char* lines[] = {
        "Usage: mp3quillbeck-cli discid [--cd DEVICE_OR_CUE] [-r] [--mask GLOB] [PATH...]",
        "",
        "Prints the CDDB disc id of the album whose tracks are the given MP3 and WAV",
        "files in the order given, or of the CD in a drive or described by a cue sheet:",
        "  id ID / tracks N / offsets OFFSET... (frames) / seconds S (the query's last number)",
        "",
        "  --cd SOURCE      a CD drive's device (e.g. /dev/cdrom) or a .cue file",
        "  -r, --recursive  take the files inside folders",
        "  --mask GLOB      the files a recursive walk takes (default *.mp3)",
    };
    for (const char* l : lines)
        cli::out(QString::fromUtf8(l));
    cli::out(QStringLiteral("Exit status: 0 done, 2 usage error or no disc."));
}

int run(const QStringList& arguments)
{
    if (cli::wantsHelp(arguments)) {
        printHelp();
        return cli::kOk;
    }
    QStringList args = arguments;
    QString cd, error;
    // --cd and its value have to leave args first, since the emptiness test below asks whether
    // anything else was given.
    if (!cli::takeCdSource(args, cd, error))
        return cli::usageError(kCommand, error);
    QStringList files;
    // With --cd alone there is nothing to select and files stays empty. Without it takeSelection()
    // runs even on an empty list, so missing paths are dealt with there; paths given next to --cd
    // are read as well.
    if (cd.isEmpty() || !args.isEmpty()) {
        cli::Selection sel;
        if (!cli::takeSelection(kCommand, args, sel))
            return cli::kUsage;
        files = cli::selectedFiles(sel);
    }
    // Gets both sources; cd is empty when the disc is to come from the files, whose order is the
    // order of the tracks.
    const std::optional<DiscInfo> disc = cli::discOfSelection(kCommand, files, cd);
    if (!disc)
        return cli::kUsage;
    QStringList offsets;
    for (qint64 o : disc->offsets)
        offsets << QString::number(o);
    // Each line is a word, a space and the value. The offsets share one line: tracks at 150, 9000
    // and 20000 print as 'offsets 150 9000 20000'.
    cli::out(QStringLiteral("id ") + disc->id);
    cli::out(QStringLiteral("tracks ") + QString::number(disc->trackCount));
    cli::out(QStringLiteral("offsets ") + offsets.join(u' '));
    cli::out(QStringLiteral("seconds ") + QString::number(disc->closingSeconds));
    return cli::kOk;
}

const cli::Registration kRegistration({kCommand, QStringLiteral("prints the CDDB disc id of files or a CD"), run});

} // namespace
