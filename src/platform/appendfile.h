#pragma once
// Appending to a log with as few system calls as possible: open for
// appending (created when missing), write, close. A batch appends once per
// rename, so every extra call shows.
#include <QByteArray>
#include <QString>

namespace platform {

// Appends data to the file at path; returns "" or the system's message.
QString appendToFile(const QString& path, const QByteArray& data);

// A log held open for appending while a batch runs: one write per record,
// and a record that could not be written whole is cut off again, so the
// file never ends in a torn line that the next record would be glued to.
class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile() { close(); }
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Opens path for appending (created when missing). A file whose last
    // byte is no line end gets lineEnd first. Returns 0 or the system's code.
    int open(const QString& path, const QByteArray& lineEnd);
    bool isOpen() const { return fd_ >= 0; }
    void close();

    // Appends all of data, or nothing: on failure the file is cut back to
    // where it ended. Returns 0 or the system's code.
    int append(const QByteArray& data);
    // Cuts off the last append when it is still the end of the file.
    int dropLast();
    // The file's size as far as this process knows it.
    qint64 end() const { return end_; }
    // Where the last append began; -1 before the first.
    qint64 lastStart() const { return lastStart_; }

private:
    int fd_ = -1;
    qint64 end_ = 0;      // where the file ends, as far as this process wrote it
    qint64 lastStart_ = -1; // where the last append began
};

} // namespace platform
