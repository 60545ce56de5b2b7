#pragma once
// The tag journal "mp3quillbeck-tags.log" beside the undo log: what every
// recorded tag write replaced, so that a batch of tag writes can be undone
// as a batch of renames is. The undo log keeps its own format; the two are
// one history through UndoLog, which orders the batches of both.
//
// One line a record, each closed by a check sum, so that a record a killed
// run cut short is known and passed over:
//   B <TAB> anchor <TAB> header (base64) <TAB> check
//       a batch; anchor: how many batches the undo log held when it began
//   F <TAB> fields of one change <TAB> check (see tagjournal.cpp)
// Every record is on disk before the file it names is touched.
#include "metadata/tagchange.h"
#include "platform/appendfile.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TagJournalBatch {
    QString header; // "[" date time folder "]", as a rename batch's
    int anchor = 0; // rename batches in the undo log before this one
    int files = 0;  // changes recorded
    qint64 offset = 0; // where its first record starts in the journal
};

class TagJournal {
public:
    // The journal belonging to the undo log at logPath.
    static QString pathBeside(const QString& logPath);
    // No batch past this size is kept: the oldest batches go first, and a
    // batch that alone would pass it stops.
    static constexpr qint64 kMaxBytes = qint64(512) << 20;

    explicit TagJournal(QString path);
    const QString& path() const { return path_; }
    void setMaxBytes(qint64 bytes) { maxBytes_ = bytes; }

    // Every batch of the journal, oldest first.
    QList<TagJournalBatch> batches() const;

    // Starts a batch: the oldest batches go until fewer than keep remain,
    // then its header is appended. Returns 0 or the system's code.
    int beginBatch(const QString& header, int anchor, int keep);
    // Records a change of the running batch before it is made; makes room
    // by dropping older batches when the journal would pass its bound.
    // Returns "" or why it could not be recorded.
    QString record(const TagChange& change);
    // Ends appending (the file is closed).
    void endBatch();
    // Takes a batch that recorded nothing out again.
    void dropEmptyLatestBatch();

    enum class UndoStatus { Undone, NoBatch, Stuck };
    // Puts back what the latest batch replaced, newest change first, into
    // the files that still hold what it wrote; the others are listed in
    // failures (path, reason) and left alone. Then the batch leaves the
    // journal. Stuck: the journal could not be cut (the batch stays).
    UndoStatus undoLatest(QStringList* failures);
    // Deletes the journal.
    void clear();

private:
    int append(const QByteArray& line);
    // Rewrites the journal without the batches before index first.
    QString dropBatchesBefore(const QList<TagJournalBatch>& all, qsizetype first);
    QString cutAt(qint64 offset);

    QString path_;
    qint64 maxBytes_ = kMaxBytes;
    platform::AppendFile file_;
    qint64 batchStart_ = -1; // offset of the running batch
};
