#pragma once
// The undo log "mp3quillbeck.log" in stateFolder() and the undo header list.
//
// The log is a sequence of lines: a batch header "[" date time folder "]"
// starts a batch; each recorded rename follows as two lines, the old full path
// and the new one. Pairs above the first header belong to no batch and are
// never undone. A batch or an undo holds the log: it is locked against every
// other batch and undo (also of other processes) and kept open for appending
// while the batch runs; otherwise it is opened for each access.
#include "platform/appendfile.h"
#include "undo/createdfolders.h"
#include "undo/renameobserver.h"
#include "undo/tagjournal.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QLockFile;
struct UndoLogScan;

// The header for a batch in folder (which ends with a separator), written at
// when: date "dd.MM.yy" and time "hh:mm:ss", always 8 characters each, so the
// undo menu can cut the header at fixed positions.
QString composeBatchHeader(const QString& folder, const QDateTime& when);

// The parts of a header this program writes; nullopt for any other text that
// starts with "[" (written elsewhere or by hand).
struct BatchHeaderParts {
    QString date;   // "dd.MM.yy"
    QString time;   // "hh:mm:ss"
    QString folder; // with its trailing separator
};
std::optional<BatchHeaderParts> parseBatchHeader(const QString& header);

// A tag batch stands in the header list as its header behind this mark.
inline const QString kTagBatchMark = QStringLiteral("Tags ");
inline bool isTagBatchItem(const QString& item)
{
    return item.startsWith(kTagBatchMark);
}

// One batch of the history (the undo log and the tag journal), as it is listed.
struct UndoBatch {
    QString header;
    int pairs = 0;     // complete record pairs; for a tag batch, the changes recorded
    bool tags = false; // a batch of tag writes
};

class UndoLog {
public:
    // The log at stateFolder() + "mp3quillbeck.log".
    static QString defaultPath();

    explicit UndoLog(QString path = defaultPath());
    ~UndoLog();
    UndoLog(const UndoLog&) = delete;
    UndoLog& operator=(const UndoLog&) = delete;

    const QString& path() const { return path_; }
    // The temporary file that exists only while the latest batch is removed.
    QString tempPath() const { return path_ + QStringLiteral("neu"); }
    // The lock file beside the log that a holder keeps.
    QString lockPath() const { return path_ + QStringLiteral(".lock"); }

    // Holds the log for a batch or an undo (see above). When another holder
    // has it, waits up to lockWait() ms, telling the busy notice once.
    // Holds nest. Returns "" or why the log could not be held.
    QString hold();
    void release();
    void setLockWait(int ms) { lockWaitMs_ = ms; }
    int lockWait() const { return lockWaitMs_; }
    void setBusyNotice(std::function<void(const QString&)> notice) { busyNotice_ = std::move(notice); }

    // The tag journal that shares this log's lock and history.
    TagJournal& journal() { return journal_; }

    // The undo header list, newest first (index 0 = latest batch); tag
    // batches are marked with kTagBatchMark.
    const QStringList& headers() const { return headers_; }
    // Whether Undo1 and ToolButton3 are enabled.
    bool undoEnabled() const { return enabled_; }
    // Called after every change of headers() or undoEnabled().
    void setChangedCallback(std::function<void()> callback) { changed_ = std::move(callback); }

    // Appends the header for folder (created when missing), puts it at the
    // front of the header list and enables undo. Returns the header.
    QString writeBatchHeader(const QString& folder, const QDateTime& when = QDateTime::currentDateTime());
    // As writeBatchHeader, telling a failed write: returns 0 or the system's
    // code (nothing is written then, and the header list stays).
    int appendBatchHeader(const QString& folder, const QDateTime& when, QString* header = nullptr);
    // Starts a batch of tag writes in the journal for folder, keeping at
    // most keep batches there. The log must be held. Returns "" or why not.
    QString beginTagBatch(const QString& folder, int keep, const QDateTime& when = QDateTime::currentDateTime());
    // Takes a tag batch that recorded nothing out of the journal and the list.
    void dropEmptyTagBatch();

    // Appends one record pair; false when the log could not be written.
    bool appendPair(const QString& oldPath, const QString& newPath);
    // Appends one record pair whole or not at all; 0 or the system's code.
    int recordPair(const QString& oldPath, const QString& newPath);
    // Takes back the pair recordPair just appended (its rename failed).
    void dropLastPair();
    // Records the folders a rename of the current batch created for its
    // target; 0 or the system's code.
    int recordCreatedFolders(const QStringList& folders) { return folders_.record(folders); }
    // Whether undoing a rename batch removes the folders it created once
    // they are empty again (on by default; off keeps them, as older
    // versions did).
    // The source is asked at each undo (the window's options may change).
    void setRemoveCreatedFolders(std::function<bool()> source) { removeCreatedFolders_ = std::move(source); }
    // The list of created folders beside the log.
    const CreatedFolders& createdFolders() const { return folders_; }

    // The last line of the log that starts with "[", or "" when there is none.
    QString lastBatchHeader() const;

    // Undoes the latest batch of the history: a rename batch moves every pair
    // back, newest rename first, and leaves the log; a tag batch puts back
    // what it replaced (TagJournal::undoLatest). The first entry leaves the
    // header list.
    // A move back that fails is skipped; when failures is given, it receives
    // the new path and the system's message of each. False when the log is
    // missing (nothing happens then).
    bool undoLastBatch(RenameObserver* observer = nullptr, QStringList* failures = nullptr);

    enum class UndoStatus {
        Undone,    // the latest batch was moved back and left the log
        NoLog,     // nothing to undo
        Malformed, // a record line is no absolute path: nothing moved, the batch stays
        Busy,      // another batch or undo holds the log
        Stuck,     // moved back, but the log could not be rewritten: the batch stays
    };
    // As undoLastBatch, telling why nothing was undone. Malformed and Busy
    // add the batch's header (or the log's path) and a message to failures.
    UndoStatus undoLatestBatch(RenameObserver* observer = nullptr, QStringList* failures = nullptr);
    // Removes the latest batch from the log without touching any file.
    void removeLatestBatch();

    // Undoes from the latest batch down to and including the batch of header
    // list entry index (undo menu and restore dialog). Identical headers are
    // told apart by their order. When that batch is no longer in the log,
    // nothing is undone. Returns the number of batches undone.
    int undoThrough(int index, RenameObserver* observer = nullptr, QStringList* failures = nullptr);

    // Rebuilds the header list from the log.
    void loadUndoHeaders();
    // "Undo-Liste leeren": deletes the log, then rebuilds the header list.
    void clear();

    // Every batch of the history, oldest first.
    QList<UndoBatch> batches() const;
    // The newest of them (batches().last()), read without the older ones.
    std::optional<UndoBatch> latestBatch() const;

private:
    // Rename batches of the log and tag batches of the journal, oldest first.
    QList<UndoBatch> history(const QStringList& lines) const;
    UndoStatus undoTagBatch(QStringList* failures);
    QStringList readLog(bool* exists = nullptr) const;
    void setState(QStringList headers, bool enabled);

    int append(const QByteArray& data);
    // Empty, or why the log could not be rewritten (it is left as it was).
    QString removeLatestBatch(const UndoLogScan& scan);
    QString removeLatestBatch(const QStringList& lines);
    // The latest batch of a scanned log, its header first; ok is false when
    // it could not be read.
    QStringList latestBatchLines(const UndoLogScan& scan, bool* ok = nullptr) const;
    // The log scanned, once for as long as it is held.
    UndoLogScan scanned() const;

    QString path_;
    TagJournal journal_;
    CreatedFolders folders_;
    std::function<bool()> removeCreatedFolders_;
    QStringList headers_;
    bool enabled_ = false;
    std::function<void()> changed_;

    std::unique_ptr<QLockFile> lock_;
    int holdDepth_ = 0;
    int lockWaitMs_ = 30000;
    std::function<void(const QString&)> busyNotice_;
    platform::AppendFile file_; // open only while held
    QByteArray pairBuffer_;
    mutable std::unique_ptr<UndoLogScan> scan_;
};

// Holds a log for the length of a scope.
class UndoLogHold {
public:
    explicit UndoLogHold(UndoLog& log) : log_(log), error_(log.hold()) {}
    ~UndoLogHold()
    {
        if (error_.isEmpty())
            log_.release();
    }
    UndoLogHold(const UndoLogHold&) = delete;
    UndoLogHold& operator=(const UndoLogHold&) = delete;
    // "" when held, else why not.
    const QString& error() const { return error_; }

private:
    UndoLog& log_;
    QString error_;
};
