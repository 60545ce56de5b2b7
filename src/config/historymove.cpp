/*
 * Moves the history files from one folder to another under the undo-log locks of both and reports
 * the outcome as lines of text. The work starts only when at least one file is found. Both locks
 * are then held until the function returns, and each file is handled on its own, so one that
 * cannot move does not stop the others.
 */
#include "config/historymove.h"

#include "config/appfolder.h"
#include "platform/filemove.h"
#include "platform/lockfile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <memory>

namespace {

// The undo log's lock as every batch and undo takes it: a lock file beside
// the log; a holder that died leaves an abandoned one behind.
std::unique_ptr<QLockFile> historyLock(const QString& logPath)
{
    const QString path = logPath + QStringLiteral(".lock");
    auto lock = std::make_unique<QLockFile>(path);
    // Zero turns off expiry by age, so a holder that has been running for long keeps its lock.
    lock->setStaleLockTime(0);
    platform::removeAbandonedLockFile(path);
    return lock->tryLock(0) ? std::move(lock) : nullptr;
}

} // namespace

QStringList historyFileNames()
{
    return {QStringLiteral("mp3quillbeck.log"), QStringLiteral("mp3quillbeck-tags.log"),
            QStringLiteral("mp3quillbeck-folders.log")};
}

QStringList moveHistory(const QString& from, const QString& to)
{
    const QDir source(from), target(to);
    const QStringList names = historyFileNames();
    const bool anyThere = std::any_of(names.cbegin(), names.cend(), [&](const QString& name) {
        return platform::entryExists(source.filePath(name));
    });
    if (!anyThere)
        return {};
    const QString oldLog = source.filePath(names.first());
    const QString newLog = target.filePath(names.first());
    // The target folder must exist before its lock file can be created in it.
    QDir().mkpath(to);
    const auto oldLock = historyLock(oldLog);
    // The new place is tried only once the old one is held, so a null newLock covers failure of
    // either lock.
    const auto newLock = oldLock ? historyLock(newLog) : nullptr;
    if (!newLock)
        return {QStringLiteral("The history in %1 is in use by a running copy; it moves to %2 at a later start.")
                    .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to))};
    QStringList lines;
    for (const QString& name : names) {
        const QString was = source.filePath(name), now = target.filePath(name);
        if (!platform::entryExists(was))
            continue;
        if (platform::entryExists(now)) {
            lines << QStringLiteral("%1 stays where it is: %2 already exists.")
                         .arg(QDir::toNativeSeparators(was), QDir::toNativeSeparators(now));
            continue;
        }
        const int error = platform::moveNoReplace(was, now);
        lines << (error == 0 ? QStringLiteral("Moved %1 to %2.")
                                   .arg(QDir::toNativeSeparators(was), QDir::toNativeSeparators(now))
                             : QStringLiteral("Cannot move %1 to %2: %3")
                                   .arg(QDir::toNativeSeparators(was), QDir::toNativeSeparators(now),
                                        platform::errorText(error)));
    }
    return lines;
}

QStringList moveHistoryToStateFolder()
{
    // Comparing as QDir rather than as text lets two spellings of one folder count as equal;
    // otherwise the same lock would be asked for twice.
    if (QDir(appFolder()) == QDir(stateFolder()))
        return {};
    return moveHistory(appFolder(), stateFolder());
}
