/*
 * Records tag changes in the undo log's journal as one batch, opened by the first change and ended
 * on destruction. willChange has to be asked before a tag is written, as its verdict says whether
 * the write may go ahead.
 */
#include "undo/tagbatchrecording.h"

#include "config/strictint.h"

#include <QDir>
#include <QFileInfo>

TagBatchRecording::TagBatchRecording(UndoLog& log, QString folder, int keep)
    : log_(log), hold_(log), folder_(std::move(folder)), keep_(keep), listening_(this)
{
    if (!hold_.error().isEmpty())
        stopped_ = hold_.error();
}

TagBatchRecording::~TagBatchRecording()
{
    log_.journal().endBatch();
    // A batch whose first record failed holds no change and is dropped.
    if (begun_ && changes_ == 0)
        log_.dropEmptyTagBatch();
}

TagChangeSink::Verdict TagBatchRecording::willChange(const TagChange& change, QString* reason)
{
    // The first failure stays in stopped_, so later changes are refused without another try at the
    // log.
    if (stopped_.isEmpty() && !begun_) {
        stopped_ = log_.beginTagBatch(folder_, keep_);
        begun_ = stopped_.isEmpty();
    }
    if (stopped_.isEmpty())
        stopped_ = log_.journal().record(change);
    if (!stopped_.isEmpty()) {
        if (reason)
            *reason = QStringLiteral("not written: the tag journal cannot record it (%1)").arg(stopped_);
        return Verdict::Stop;
    }
    ++changes_;
    return Verdict::Write;
}

int tagBatchesToKeep(const QString& undoEntries)
{
    const std::optional<int> n = renaming::strictInteger(undoEntries);
    // 0 and -3 both give 1; text that is no integer gives 6.
    return n ? qMax(1, *n) : 6;
}

QString tagBatchFolder(const QStringList& selection)
{
    if (selection.isEmpty())
        return QDir::currentPath() + QLatin1Char('/');
    const QFileInfo last(selection.last());
    const QString folder = last.isDir() ? last.absoluteFilePath() : last.absolutePath();
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void recordTagBatch(std::optional<TagBatchRecording>& slot, UndoLog& log, const Options& options,
                    const QStringList& selection)
{
    // Without tagjournal the slot is left as it was.
    if (options.tagjournal)
        slot.emplace(log, tagBatchFolder(selection), tagBatchesToKeep(options.anzahlundo));
}
