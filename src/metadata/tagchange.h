#pragma once
// Every change a tag writer makes to a file is told, before the file is
// touched, to the sink that is listening on the writing thread: the tag
// journal records it there, so that it can be undone, and a dry run shows it
// and keeps the file as it is. Without a sink, writers just write.
#include <QByteArray>
#include <QString>

// A file's bytes before and after one write: the head (what stands in
// front of the audio: an ID3v2 tag, a RIFF header) and the tail (the
// trailing tags) are replaced, the bytes between them stay.
struct TagChange {
    QString path;
    // The copy a rewrite makes beside the file before it takes the file's
    // place; empty for a change in place.
    QString copyPath;
    qint64 oldSize = 0;
    QByteArray oldHead; // bytes [0, oldHead.size()) before the write
    QByteArray newHead; // what replaces them
    QByteArray oldTail; // the last oldTail.size() bytes before the write
    QByteArray newTail; // what replaces them
    // The head stays and the tail is overwritten where it stands (no copy
    // of the file): oldHead and newHead are both empty then.
    bool inPlace = false;
    // A change in place: the last bytes in front of the old tail (up to
    // kKeptBeforeTail), which it keeps. They tell the file it changed from
    // another of the same size, even when the new tail is empty.
    QByteArray keptBeforeTail;
    static constexpr qsizetype kKeptBeforeTail = 32;

    qint64 newSize() const { return oldSize - oldHead.size() - oldTail.size() + newHead.size() + newTail.size(); }
};

class TagChangeSink {
public:
    enum class Verdict {
        Write, // recorded: go on
        Skip,  // a dry run: leave the file and report success
        Stop,  // could not be recorded (see reason): leave the file, report failure
    };
    virtual ~TagChangeSink() = default;
    virtual Verdict willChange(const TagChange& change, QString* reason) = 0;
};

// Makes sink the listener of the writes on this thread while it lives.
class TagChangeListening {
public:
    explicit TagChangeListening(TagChangeSink* sink);
    ~TagChangeListening();
    TagChangeListening(const TagChangeListening&) = delete;
    TagChangeListening& operator=(const TagChangeListening&) = delete;

private:
    TagChangeSink* outer_;
};

// Whether a sink listens: writers read the old bytes a change needs only then.
bool tagChangesListened();
// Tells the listening sink of change; Write when none listens.
TagChangeSink::Verdict announceTagChange(const TagChange& change, QString* reason);
