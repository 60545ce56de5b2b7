#pragma once
// Moving files and folders without ever replacing an existing target.
#include <QByteArray>
#include <QString>

namespace platform {

// Renames or moves a file or folder (a folder with its contents). Fails with
// EEXIST-like code when the target exists; a file moves to another volume by
// a complete, flushed copy before the original is removed; a folder cannot
// change volume. Returns 0 or the system's error code.
int moveNoReplace(const QString& from, const QString& to);

// moveNoReplace for the many renames of a batch: a rename inside one folder
// names both entries relative to a handle on that folder, kept from one
// call to the next, rather than walking both whole paths again. Any other
// move goes to moveNoReplace. A move of the held folder itself, or of a
// folder above it, lets the handle go, so that later paths are found as
// they are then.
class MoveInFolder {
public:
    MoveInFolder() = default;
    ~MoveInFolder();
    MoveInFolder(const MoveInFolder&) = delete;
    MoveInFolder& operator=(const MoveInFolder&) = delete;

    int move(const QString& from, const QString& to);
    // Lets the handle go (after a move made some other way).
    void forget();

private:
    QByteArray folder_; // with its trailing separator
    int fd_ = -1;
};

// True when both paths name the same existing object (for example two
// spellings of one name on a volume that ignores letter case).
bool sameFile(const QString& a, const QString& b);

// True when path names an entry of any kind (a dangling link counts).
bool entryExists(const QString& path);

// The system's message text for an error code.
QString errorText(int code);

// The code a rename fails with when the new name is no name of one entry in
// its folder (holds a separator, or is "." or "..").
int invalidNameError();

// Replaces target by source in one step (for the program's own files that are
// rewritten whole). Returns 0 or the system's error code.
int replaceFile(const QString& source, const QString& target);

// Test seam: makes moves take the way they take on a file system without
// RENAME_NOREPLACE (or also without hard links), and calls meanwhile with the
// target where another program could act between two steps of that way.
// Tests set it before a move and reset it with MoveFaults{} afterwards.
struct MoveFaults {
    int noReplaceRename = 0; // errno each RENAME_NOREPLACE rename fails with
    int hardLink = 0;        // errno each link() fails with
    void (*meanwhile)(const QString& target) = nullptr;
};
void setMoveFaults(const MoveFaults& faults);

} // namespace platform

class QFileDevice;
namespace platform {
// Pushes an open file's written data to the disk; false on failure.
bool flushToDisk(QFileDevice& file);
// Writes all of data to a file opened unbuffered. Returns 0 or the system's
// code, so that the caller can say what went wrong (a full disk, say).
int writeToFile(QFileDevice& file, const char* data, qsizetype size);
} // namespace platform
