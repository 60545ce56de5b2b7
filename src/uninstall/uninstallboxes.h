#pragma once
// The uninstaller's questions as message boxes, or answered beforehand for
// scripts (--yes [--keep-settings]). The boxes are made inline here so the
// main program's screenshots can show them without linking the uninstaller.
#include "install/uninstallworker.h"

#include <QMessageBox>

enum class UninstallBox { Really, Settings, Done };

inline QMessageBox* makeUninstallBox(UninstallBox which, QWidget* parent = nullptr)
{
    QMessageBox* box = nullptr;
    if (which == UninstallBox::Done) {
        box = new QMessageBox(QMessageBox::Information, QStringLiteral("Uninstall done"), QStringLiteral("OK. Done..."),
                              QMessageBox::Ok, parent);
    } else {
        const QString text = which == UninstallBox::Really
                                 ? QStringLiteral("Do you really wan't to uninstall Mp3 Quillbeck and delete all it's files?")
                                 : QStringLiteral("Also delete all settings?");
        box = new QMessageBox(QMessageBox::Question, QStringLiteral("Uninstall"), text,
                              QMessageBox::Yes | QMessageBox::No, parent);
    }
    box->setObjectName(QStringLiteral("uninstallBox"));
    return box;
}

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
