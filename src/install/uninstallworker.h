#pragma once
// What the uninstaller removes, and in which order: the desktop entries, the
// program's files (to the trash), on request the settings and pattern files
// (to the trash), then whatever the install step listed in its manifest,
// and the uninstaller itself last. Nothing else is touched.
#include <QString>
#include <QStringList>

namespace platform {
class DesktopEntries;
}

namespace install {

struct UninstallPlace {
    QString programFolder;  // the programs' folder: the uninstaller's own, or an install's bin/
    QString settingsFolder; // where settings and pattern files live
    QString prefix;         // an install's prefix: what the manifest lists stays inside it
    QString manifest;       // the install step's list of files; may be missing
    QString self;           // the uninstaller's own file
};

// The questions of the uninstaller, in the order they come.
class UninstallQuestions {
public:
    virtual ~UninstallQuestions() = default;
    virtual bool reallyUninstall() = 0;
    virtual bool alsoSettings() = 0;
    virtual void done() = 0;
};

struct UninstallReport {
    bool ran = false;       // false when the first question was answered No
    QStringList removed;    // trashed or deleted, in order
    QStringList failed;     // "path: message"
};

// The place of the uninstaller at uninstallerPath. Beside the programs (a
// build tree, an unpacked folder): settings there too when that folder is
// writable, no manifest. Installed: the prefix's programs, settings in the
// user's config folder, the manifest in the install's share folder.
UninstallPlace placeOf(const QString& uninstallerPath);

UninstallReport runUninstall(const UninstallPlace& place, UninstallQuestions& questions,
                             platform::DesktopEntries& entries);

// The paths of a manifest that may be removed: absolute, clean, inside
// prefix and no folder. Lines of another shape are passed over.
QStringList manifestFiles(const QString& manifestText, const QString& prefix);

} // namespace install
