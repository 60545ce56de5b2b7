/*
 * Runs a command's pass either against a listener that turns down each change and prints it, or
 * for real with the changes recorded for undo. A dry run takes one pass. Without --yes a first
 * pass gathers the list, the user is asked about the number of files found, and a second pass
 * writes. The two passes must therefore propose the same changes, or the answer covers something
 * other than what gets written.
 */
#include "cli/tagcommand.h"

#include "cli/command.h"
#include "cli/console.h"
#include "metadata/tagchangetext.h"
#include "undo/tagbatchrecording.h"
#include "undo/undolog.h"

#include <optional>

namespace cli {
namespace {

// Takes every change instead of making it and tells it: at once for a dry
// run, or gathered for the question asked afterwards.
class ChangePrinter final : public TagChangeSink {
public:
    ChangePrinter(TagFormat format, bool atOnce) : format_(std::move(format)), atOnce_(atOnce) {}

    Verdict willChange(const TagChange& change, QString*) override
    {
        QStringList lines = describeTagChange(change, format_);
        if (lines.isEmpty())
            lines << QStringLiteral("tags rewritten, values unchanged");
        // Changes of one file count once only while they arrive one after another: paths a, a, b
        // give two files, while a, b, a would give three and print a's heading twice.
        if (change.path != lastPath_) {
            lastPath_ = change.path;
            ++files_;
            say(change.path);
        }
        for (const QString& l : lines)
            say(QStringLiteral("  ") + l);
        // Skip keeps the change from being made; the dry run and the preview both rest on it.
        return Verdict::Skip;
    }
    int files() const { return files_; }
    void flush() const
    {
        for (const QString& l : gathered_)
            out(l);
    }

private:
    void say(const QString& line)
    {
        if (atOnce_)
            out(line);
        else
            gathered_ << line;
    }

    TagFormat format_;
    bool atOnce_;
    QString lastPath_;
    int files_ = 0;
    QStringList gathered_;
};

bool askOnTerminal(int files)
{
    return askYesNo(QStringLiteral("Write the tags of %1 files?").arg(files));
}

int writeRecorded(const QString& command, const Options& options, const QStringList& selection,
                  const std::function<int()>& pass)
{
    UndoLog log;
    log.setBusyNotice([](const QString& notice) { err(notice); });
    // Declared after the log so that it is destroyed before it. It can stay empty after
    // recordTagBatch, and pass then writes without a recording.
    std::optional<TagBatchRecording> recording;
    recordTagBatch(recording, log, options, selection);
    const int status = pass();
    // A stopped recording overrides the pass's own status, so the caller gets kSomeFailed even if
    // pass returned kOk.
    if (recording && !recording->stopped().isEmpty()) {
        err(QStringLiteral("mp3quillbeck-cli %1: batch stopped: %2. The files listed as not written keep their "
                           "tags; every change made is in the tag journal.")
                .arg(command, recording->stopped()));
        return kSomeFailed;
    }
    return status;
}

} // namespace

QStringList tagConfirmHelp(int column)
{
    // The added space keeps option and text apart even when the option outgrows the column: "
    // --dry-run " is 12 characters, padded to 18 by default, and a longer one is left whole.
    const auto line = [column](const QString& option, const QString& text) -> QString {
        return QString(QStringLiteral("  ") + option + QLatin1Char(' ')).leftJustified(column) + text;
    };
    return {line(QStringLiteral("--dry-run"), QStringLiteral("print each file's changes (field: old -> new) and stop")),
            line(QStringLiteral("-y, --yes"),
                 QStringLiteral("write without asking (required when stdin is not a terminal)"))};
}

int runTagCommand(const QString& command, const ConfirmOptions& confirm, const Options& options,
                  const QStringList& selection, const std::function<int()>& pass,
                  const std::function<void()>& beforeWrite)
{
    const TagFormat format = tagformat::fromOptions(options);
    if (confirm.dryRun) {
        ChangePrinter printer(format, true);
        const TagChangeListening listening(&printer);
        const int status = pass();
        if (printer.files() == 0)
            err(QStringLiteral("Nothing to write: every tag stays as it is."));
        return status;
    }
    if (!confirm.yes) {
        if (!stdinIsTerminal()) {
            err(QStringLiteral("mp3quillbeck-cli %1: nothing written: stdin is not a terminal, pass --yes to confirm")
                    .arg(command));
            return kUsage;
        }
        ChangePrinter printer(format, false);
        {
            // The block ends the silence and the listening before the list is printed and the
            // question asked. A listener still in place during the second pass would skip the real
            // writes too.
            const Silence quiet;
            const TagChangeListening listening(&printer);
            pass();
        }
        printer.flush();
        if (printer.files() == 0) {
            err(QStringLiteral("Nothing to write: every tag stays as it is."));
            return kOk;
        }
        if (!askOnTerminal(printer.files())) {
            err(QStringLiteral("Nothing written."));
            return kOk;
        }
    }
    if (beforeWrite)
        beforeWrite();
    return writeRecorded(command, options, selection, pass);
}

int showTagChanges(const Options& options, const std::function<void()>& pass)
{
    ChangePrinter printer(tagformat::fromOptions(options), true);
    const TagChangeListening listening(&printer);
    pass();
    return printer.files();
}

} // namespace cli
