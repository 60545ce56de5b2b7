/*
 * Forecasts which renames of a batch would fail, without moving anything. A first pass over the
 * moving entries notes who wants each new path and which old paths are vacated. The second asks
 * about the disk only for entries not yet flagged whose new path no later entry vacates. The
 * length check on names stands apart from both.
 */
#include "undo/namecollisions.h"

#include "platform/filemove.h"

#include <QHash>
#include <algorithm>

// Existence alone would also flag a change of letter case, where both paths can reach the same
// file.
bool newPathHeldByAnother(const QString& oldPath, const QString& newPath)
{
    return platform::entryExists(newPath) && !platform::sameFile(oldPath, newPath);
}

QList<Collision> findNameCollisions(const QStringList& oldPaths, const QStringList& newPaths,
                                    const QList<bool>& moves)
{
    return findNameCollisions(oldPaths, newPaths, moves, [&](qsizetype i) {
        return newPathHeldByAnother(oldPaths.at(i), newPaths.at(i));
    });
}

QList<Collision> findNameCollisions(const QStringList& oldPaths, const QStringList& newPaths, const QList<bool>& moves,
                                    const std::function<bool(qsizetype)>& heldByAnother)
{
    const qsizetype n = std::min(oldPaths.size(), newPaths.size());
    QList<Collision> result(n, Collision::None);
    // An entry past the end of moves counts as ticked, so an empty list leaves all free to move.
    const auto moving = [&](qsizetype i) {
        return (i >= moves.size() || moves.at(i)) && oldPaths.at(i) != newPaths.at(i);
    };
    QHash<QString, qsizetype> firstWithNew; // new path -> first moving entry
    QHash<QString, qsizetype> movesAway;    // old path -> moving entry
    firstWithNew.reserve(n);
    movesAway.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        if (!moving(i))
            continue;
        movesAway.insert(oldPaths.at(i), i);
        const auto first = firstWithNew.constFind(newPaths.at(i));
        if (first == firstWithNew.cend()) {
            firstWithNew.insert(newPaths.at(i), i);
        } else {
            result[i] = Collision::InBatch;
            result[*first] = Collision::InBatch;
        }
    }
    for (qsizetype i = 0; i < n; ++i) {
        if (!moving(i) || result.at(i) != Collision::None)
            continue;
        // Renamed backwards: an entry after this one has moved its file away.
        const auto away = movesAway.constFind(newPaths.at(i));
        // With a to b as entry 0 and b to c as entry 1, entry 1 runs first and frees b. In the
        // opposite order b is still there, so the disk is asked.
        if (away != movesAway.cend() && *away > i)
            continue;
        if (heldByAnother(i))
            result[i] = Collision::Taken;
    }
    return result;
}

// Two entries that clash over one new path count as two.
qsizetype collisionCount(const QList<Collision>& collisions)
{
    return std::count_if(collisions.cbegin(), collisions.cend(), [](Collision c) { return c != Collision::None; });
}

QString nameTooLongReason(const QString& newPath)
{
    // A UTF-16 unit takes at most 3 bytes: shorter parts always fit.
    if (newPath.size() <= kLongestName / 3)
        return {};
    for (const QStringView part : QStringView(newPath).split(u'/')) {
        if (part.size() <= kLongestName / 3)
            continue;
        const qsizetype bytes = part.toUtf8().size();
        if (bytes <= kLongestName)
            continue;
        // part has more than 85 units here, so index 39 exists; a surrogate pair across the cut is
        // left out whole.
        const qsizetype cut = part.at(39).isHighSurrogate() ? 39 : 40;
        return QStringLiteral("the new name \"%1…\" is %2 bytes long; the file system takes %3 at most")
            .arg(part.left(cut).toString())
            .arg(bytes)
            .arg(kLongestName);
    }
    return {};
}
