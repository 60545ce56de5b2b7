#pragma once
// The uninstaller's questions as message boxes, or answered beforehand for
// scripts (--yes [--keep-settings]).
#include "install/uninstallworker.h"

class UninstallBoxes final : public install::UninstallQuestions {
public:
    bool reallyUninstall() override;
    bool alsoSettings() override;
    void done() override;
};

class UninstallAnswers final : public install::UninstallQuestions {
public:
    explicit UninstallAnswers(bool settingsToo) : settingsToo_(settingsToo) {}
    bool reallyUninstall() override { return true; }
    bool alsoSettings() override { return settingsToo_; }
    void done() override {}

private:
    bool settingsToo_;
};
