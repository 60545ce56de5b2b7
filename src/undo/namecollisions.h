#pragma once
// Collisions of a rename batch, found before anything moves: a new name that
// two entries of the batch would get, or one that a file already holds when
// the entry's turn comes. The batch never overwrites, so each such entry
// would fail; the previews mark them so the user can change or untick them.
#include <QList>
#include <QStringList>
#include <functional>

enum class Collision : quint8 {
    None,
    InBatch, // another entry that moves gets the same new path
    Taken,   // a file holds the new path when this entry is renamed
};

// One flag per entry; moves[i] false (unticked, or old equal to new) means
// entry i stays where it is. The batch renames from the last entry to the
// first, so a file that a later entry moves away is gone by then. An entry
// whose new path is its own file under another case (a case-insensitive
// volume) is no collision.
QList<Collision> findNameCollisions(const QStringList& oldPaths, const QStringList& newPaths,
                                    const QList<bool>& moves);
// The same with the look at the disk left to heldByAnother(i), which a
// preview answers from what it has already looked up (see newPathHeldByAnother).
QList<Collision> findNameCollisions(const QStringList& oldPaths, const QStringList& newPaths, const QList<bool>& moves,
                                    const std::function<bool(qsizetype)>& heldByAnother);

// Whether a file other than the one at oldPath is at newPath now.
bool newPathHeldByAnother(const QString& oldPath, const QString& newPath);

// Whether any flag is set.
qsizetype collisionCount(const QList<Collision>& collisions);

// The longest name, in bytes, the file systems the program writes to take
// for one folder or file.
constexpr qsizetype kLongestName = 255;

// "" when each part of newPath fits the file system, else why the rename
// would fail ("name too long"), said before the batch runs.
QString nameTooLongReason(const QString& newPath);
