#pragma once
// The desktop's view of the program, written and removed where the options
// dialog and the uninstaller say: the "open with" entry for MP3 files and
// folders, and the program's menu entry with its uninstall action.
#include <QString>

#include <memory>

namespace platform {

class DesktopEntries {
public:
    virtual ~DesktopEntries() = default;
    // True when the "open with" entry for MP3 files and folders is in place.
    virtual bool openWithRegistered() const = 0;
    // Each returns an empty text on success, else the system's message.
    // Registering offers the program among the applications for MP3 files
    // and folders and leaves the default application of each as it was:
    // where the user never chose one, the one the desktop used so far is
    // written down as the user's default, since a new entry in the user's
    // own folder would otherwise take its place.
    virtual QString registerOpenWith() = 0;
    // Removes the entry, and the program as the default where it was.
    virtual QString unregisterOpenWith() = 0;
    // Makes the program the default for MP3 files and folders (asked for
    // by the user only).
    virtual QString makeDefault() = 0;
    // True when the user's defaults name the program for either type.
    virtual bool isDefault() const = 0;
    // The menu entry with the uninstall action; written only when the
    // uninstaller is there.
    virtual QString writeMenuEntry() = 0;
    virtual QString removeMenuEntry() = 0;
};

// The entries of the current user ($XDG_DATA_HOME/applications) for the
// program in programFolder, whose uninstaller is at uninstaller.
std::unique_ptr<DesktopEntries> userDesktopEntries(const QString& programFolder, const QString& uninstaller);

} // namespace platform
