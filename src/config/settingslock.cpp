/*
 * Takes the lock on construction, waiting at most waitMs for it.
 */
#include "config/settingslock.h"

SettingsLock::SettingsLock(const QString& settingsPath, int waitMs) : lock_(settingsPath + QStringLiteral(".lock"))
{
    // Zero turns off expiry by age, so a slow holder keeps its lock.
    lock_.setStaleLockTime(0);
    held_ = lock_.tryLock(waitMs) || lock_.error() != QLockFile::LockFailedError;
}
