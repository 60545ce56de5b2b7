#pragma once
// Positioned access to a file for the tag readers and writers. Every read is
// checked against the file's real size, so a truncated or hostile file can
// only make a read fail, never run past the data.
#include <QByteArray>
#include <QFile>
#include <QString>

class TagFile {
public:
    // Fails for folders and for files that cannot be opened.
    bool openRead(const QString& path);
    // Opens an existing file for reading and writing; never creates one.
    bool openReadWrite(const QString& path);
    void close() { file_.close(); }

    qint64 size() const { return size_; }
    // Exactly len bytes from pos, or false when they are not all inside the file.
    bool readAt(qint64 pos, qint64 len, QByteArray& out);
    // The bytes from pos up to end, clipped to the file.
    QByteArray readClipped(qint64 pos, qint64 end);
    bool writeAt(qint64 pos, const QByteArray& data);
    bool resize(qint64 newSize);
    QString errorString() const { return file_.errorString(); }

private:
    bool open(const QString& path, QIODevice::OpenMode mode);

    QFile file_;
    qint64 size_ = 0;
};
