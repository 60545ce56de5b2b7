#pragma once
// Held while one process reads, changes and writes the settings file back:
// two processes changing settings at once take turns, so neither change is
// lost. A lock file beside the settings file; a dead holder's is stale.
#include <QLockFile>
#include <QString>

class SettingsLock {
public:
    // Waits up to waitMs for another holder.
    explicit SettingsLock(const QString& settingsPath, int waitMs = 60000);
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    // False only when another process kept the settings past the wait; a
    // folder the lock cannot be made in counts as held (nothing else can
    // write there either).
    bool held() const { return held_; }

private:
    QLockFile lock_;
    bool held_ = false;
};
