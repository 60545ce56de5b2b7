#include "undo/moveentry.h"

#include "platform/filemove.h"

#include <QFileInfo>

#include <cerrno>

namespace {

// On a volume that ignores letter case the new spelling "exists" already:
// it is the entry itself. Going through an unused name gives it the new one.
int renameCaseOnly(const QString& from, const QString& to)
{
    QString between;
    for (int n = 0;; ++n) {
        between = from + QStringLiteral(".~case%1").arg(n);
        if (!QFileInfo::exists(between))
            break;
    }
    if (const int e = platform::moveNoReplace(from, between))
        return e;
    const int e = platform::moveNoReplace(between, to);
    if (e != 0)
        platform::moveNoReplace(between, from);
    return e;
}

} // namespace

int moveEntry(const QString& from, const QString& to, platform::MoveInFolder* mover)
{
    const int e = mover ? mover->move(from, to) : platform::moveNoReplace(from, to);
    if (e != EEXIST || from.compare(to, Qt::CaseInsensitive) != 0 || !platform::sameFile(from, to))
        return e;
    if (mover)
        mover->forget();
    return renameCaseOnly(from, to);
}
