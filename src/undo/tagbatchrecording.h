#pragma once
// A batch of tag writes recorded in the tag journal, so that "Rückgängig"
// and "undo" take it back. While one of these lives, every tag write on its
// thread is recorded before it is made. The batch's header is written with
// the first change; a batch that changed nothing leaves no trace. When the
// journal cannot take a change, that file and every later one is left
// alone: the batch stops there, as a rename batch does when its log fails.
#include "config/options.h"
#include "metadata/tagchange.h"
#include "undo/undolog.h"

#include <QString>
#include <QStringList>
#include <optional>

class TagBatchRecording final : public TagChangeSink {
public:
    // folder: the folder the batch's header names. keep: how many tag
    // batches the journal keeps (the undo menu's entry count).
    TagBatchRecording(UndoLog& log, QString folder, int keep);
    ~TagBatchRecording() override;
    TagBatchRecording(const TagBatchRecording&) = delete;
    TagBatchRecording& operator=(const TagBatchRecording&) = delete;

    Verdict willChange(const TagChange& change, QString* reason) override;

    // The changes recorded so far.
    int changes() const { return changes_; }
    // Why the batch stopped; empty while it runs.
    const QString& stopped() const { return stopped_; }

private:
    UndoLog& log_;
    UndoLogHold hold_;
    QString folder_;
    int keep_;
    bool begun_ = false;
    int changes_ = 0;
    QString stopped_;
    TagChangeListening listening_;
};

// The number of tag batches kept for the text of anzahlundo_Text: that
// number, at least 1; 6 for a text that is no number.
int tagBatchesToKeep(const QString& undoEntries);

// The folder a tag batch's header names: that of the selection's last entry
// (a folder entry names itself), as for a rename batch.
QString tagBatchFolder(const QStringList& selection);

// Starts recording into slot when the option tagjournal is on: the one way
// the window's and the CLI's tag commands begin a recorded batch.
void recordTagBatch(std::optional<TagBatchRecording>& slot, UndoLog& log, const Options& options,
                    const QStringList& selection);
