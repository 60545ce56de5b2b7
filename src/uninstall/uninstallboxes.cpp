#include "uninstall/uninstallboxes.h"

#include <QMessageBox>

namespace {

bool ask(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Uninstall"), text, QMessageBox::Yes | QMessageBox::No);
    box.setObjectName(QStringLiteral("uninstallQuestion"));
    return box.exec() == QMessageBox::Yes;
}

} // namespace

bool UninstallBoxes::reallyUninstall()
{
    return ask(QStringLiteral("Do you really wan't to uninstall Mp3 Quillbeck and delete all it's files?"));
}

bool UninstallBoxes::alsoSettings()
{
    return ask(QStringLiteral("Also delete all settings?"));
}

void UninstallBoxes::done()
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Uninstall done"), QStringLiteral("OK. Done..."),
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("uninstallDone"));
    box.exec();
}
