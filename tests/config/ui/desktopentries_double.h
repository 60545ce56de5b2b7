#pragma once
// Desktop entries in memory, for tests of the windows that write them.
#include "platform/desktopentries.h"

class MemoryDesktopEntries final : public platform::DesktopEntries {
public:
    bool openWith = false;
    bool menuEntry = false;
    int menuEntryWrites = 0;
    QString failWith; // the error every change reports when set

    bool openWithRegistered() const override { return openWith; }
    QString registerOpenWith() override { return change(openWith, true); }
    QString unregisterOpenWith() override { return change(openWith, false); }
    QString writeMenuEntry() override
    {
        ++menuEntryWrites;
        return change(menuEntry, true);
    }
    QString removeMenuEntry() override { return change(menuEntry, false); }
    QString makeDefault() override { return failWith; }
    bool isDefault() const override { return false; }

private:
    QString change(bool& state, bool to)
    {
        if (!failWith.isEmpty())
            return failWith;
        state = to;
        return {};
    }
};
