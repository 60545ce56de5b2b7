/*
 * Runs the uninstaller's boxes modally, one at a time, and counts only a click on Yes as
 * agreement; Escape answers No.
 */
#include "uninstall/uninstallboxes.h"

#include <memory>

namespace {

int run(UninstallBox which)
{
    const std::unique_ptr<QMessageBox> box(makeUninstallBox(which));
    return box->exec();
}

} // namespace

bool UninstallBoxes::reallyUninstall()
{
    return run(UninstallBox::Really) == QMessageBox::Yes;
}

bool UninstallBoxes::alsoSettings()
{
    return run(UninstallBox::Settings) == QMessageBox::Yes;
}

void UninstallBoxes::done()
{
    run(UninstallBox::Done);
}
