// "strip-wav": turns MP3 data wrapped in RIFF/WAVE files back into plain MP3
// files, as "Entferne wav Header" does.
#include "cli/cliprogress.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/selection.h"
#include "cli/tagcommand.h"
#include "metadata/wavstrip.h"

namespace {

// Shared by the registration, the selection parser and the tag command, so the three cannot drift
// apart. It must stay above kRegistration: objects of one source file are initialised from top to
// bottom, and the registration reads it.
const QString kName = QStringLiteral("strip-wav");

void printHelp()
{
    cli::out(QStringLiteral("Usage: mp3quillbeck-cli strip-wav [--dry-run] [--yes] [-r] [--mask GLOB] PATH..."));
    cli::out(QString());
    cli::out(QStringLiteral("Cuts off everything in front of the first MPEG frame (a 128 kbit/s, 44.1 kHz"));
    cli::out(QStringLiteral("joint-stereo frame header FF FB 90 44) of each RIFF file. The file keeps its name;"));
    cli::out(QStringLiteral("the stripped data are first written completely to \"~NAME\" beside it, which then"));
    cli::out(QStringLiteral("replaces it. Files without \"RIFF\" at the start, PCM wave files and files"));
    cli::out(QStringLiteral("without such a frame are left unchanged."));
    cli::out(QString());
    cli::out(QStringLiteral("  -r, --recursive  also the files in folders and their subfolders"));
    cli::out(QStringLiteral("  --mask GLOB      the files a folder walk takes (default *.mp3; try '*.wav')"));
    for (const QString& line : cli::tagConfirmHelp())
        cli::out(line);
    cli::out(QStringLiteral("The cut headers are recorded in the tag journal, so 'undo' puts them back."));
    cli::out(QString());
    cli::out(QStringLiteral("One line per file on stdout; failures on stderr, with exit status 1."));
}

// Gives the part of a report line that follows "path: ". Failed leaves the switch and returns the
// worker's own message; run prints failures itself, so it calls this just for the other outcomes.
QString outcomeText(const WavStripFile& f)
{
    switch (f.outcome) {
    case WavStripOutcome::Stripped:
        return QStringLiteral("stripped %1 bytes").arg(f.removedBytes);
    case WavStripOutcome::NotRiff:
        return QStringLiteral("unchanged, not a RIFF file");
    case WavStripOutcome::PcmWave:
        return QStringLiteral("unchanged, PCM wave audio");
    case WavStripOutcome::NoFrame:
        return QStringLiteral("unchanged, no 128 kbit/s MPEG frame found");
    case WavStripOutcome::Failed:
        break;
    }
    return f.error;
}

int run(const QStringList& arguments)
{
    if (cli::wantsHelp(arguments)) {
        printHelp();
        return cli::kOk;
    }
    // A working copy, as arguments is const and the option takers cut what they recognise out of
    // the list.
    QStringList args = arguments;
    cli::ConfirmOptions confirm;
    cli::takeConfirmOptions(args, confirm);
    cli::Selection sel;
    if (!cli::takeSelection(kName, args, sel))
        return cli::kUsage;
    // The lambda holds references to sel and confirm, so it has to run before this function
    // returns. Its result is the exit status of the work.
    return cli::runTagCommand(kName, confirm, cli::loadOptions(), sel.paths, [&] {
        cli::CliProgress progress;
        const QList<WavStripFile> results = removeWavHeaders(sel.paths, sel.recursive, FileMask(sel.mask), progress);
        // One failure sets the status but the loop goes on, so the remaining files are still
        // reported. An unchanged file, such as one that is not RIFF, is no failure and leaves the
        // status at kOk.
        bool anyFailed = false;
        for (const WavStripFile& f : results) {
            if (f.outcome != WavStripOutcome::Failed) {
                // A dry run only lists the changes (above).
                if (!confirm.dryRun)
                    cli::out(f.path + QStringLiteral(": ") + outcomeText(f));
                continue;
            }
            anyFailed = true;
            cli::err(f.path + QStringLiteral(": ") + f.error);
        }
        return anyFailed ? cli::kSomeFailed : cli::kOk;
    });
}

const cli::Registration kRegistration({kName, QStringLiteral("strip RIFF headers from MP3 data wrapped in WAV files"),
                                       run});

} // namespace
