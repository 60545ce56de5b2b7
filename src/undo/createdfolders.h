#pragma once
// The folders rename batches created for their targets, kept in a file
// beside the undo log, so that undoing a batch can take away the ones it
// leaves empty. The undo log itself stays as it always was.
//
// The file is UTF-8, one line each: a batch header as the log has it, then
// for each folder that batch created its identity on the disk and its full
// path: "device:inode" TAB path. A folder is only taken away while it is
// the one the batch made: a folder of the same name that undo moved back, or
// one made anew since, stays.
#include <QString>
#include <QStringList>

class CreatedFolders {
public:
    // "mp3quillbeck-folders.log" beside "mp3quillbeck.log".
    static QString pathBeside(const QString& logPath);

    explicit CreatedFolders(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }

    // A new batch starts: its first record writes its header.
    void beginBatch(const QString& header);
    // Appends folders as created by the current batch, once they are made
    // (a batch stopped in between leaves an empty folder, as it always
    // did). Returns 0 or the system's code.
    int record(const QStringList& folders);
    // After the latest batch, whose header this is, was undone: every folder
    // it recorded that is empty now is removed, the deepest first; a folder
    // holding anything stays. The batch's lines leave the file. Returns ""
    // or why the file could not be rewritten.
    QString removeEmpty(const QString& header);
    void clear();

private:
    void writeHeader();
    // Appends lines to the file; 0 or the system's code.
    int append(const QByteArray& lines) const;

    QString path_;
    QString header_;
    bool headerWritten_ = false;
};
