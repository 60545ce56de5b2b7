#pragma once
// The undo log "mp3quillbeck.log" in appFolder() and the undo header list.
//
// The log is a sequence of lines: a batch header "[" date time folder "]"
// starts a batch; each recorded rename follows as two lines, the old full path
// and the new one. Pairs above the first header belong to no batch and are
// never undone. The log is opened for each access and never kept open.
#include "undo/renameobserver.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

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

// One batch of the log, as the history lists it.
struct UndoBatch {
    QString header;
    int pairs = 0; // complete record pairs
};

class UndoLog {
public:
    // The log at appFolder() + "mp3quillbeck.log".
    static QString defaultPath();

    explicit UndoLog(QString path = defaultPath());

    const QString& path() const { return path_; }
    // The temporary file that exists only while the latest batch is removed.
    QString tempPath() const { return path_ + QStringLiteral("neu"); }

    // The undo header list, newest first (index 0 = latest batch).
    const QStringList& headers() const { return headers_; }
    // Whether Undo1 and ToolButton3 are enabled.
    bool undoEnabled() const { return enabled_; }
    // Called after every change of headers() or undoEnabled().
    void setChangedCallback(std::function<void()> callback) { changed_ = std::move(callback); }

    // Appends the header for folder (created when missing), puts it at the
    // front of the header list and enables undo. Returns the header.
    QString writeBatchHeader(const QString& folder, const QDateTime& when = QDateTime::currentDateTime());
    // Appends one record pair; false when the log could not be written.
    bool appendPair(const QString& oldPath, const QString& newPath);

    // The last line of the log that starts with "[", or "" when there is none.
    QString lastBatchHeader() const;

    // Moves every pair of the latest batch back, newest rename first, then
    // removes the batch from the log and the first entry from the header list.
    // A move back that fails is skipped; when failures is given, it receives
    // the new path and the system's message of each. False when the log is
    // missing (nothing happens then).
    bool undoLastBatch(RenameObserver* observer = nullptr, QStringList* failures = nullptr);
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

    // Every batch of the log, oldest first.
    QList<UndoBatch> batches() const;

private:
    QStringList readLog(bool* exists = nullptr) const;
    void setState(QStringList headers, bool enabled);

    QString path_;
    QStringList headers_;
    bool enabled_ = false;
    std::function<void()> changed_;
};
