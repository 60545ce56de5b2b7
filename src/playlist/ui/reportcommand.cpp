/*
 * Asks for a target file and has the report of the current folder written there. The click handler
 * deals with the dialog alone; writeTo takes a path, picks the mask and shows a failure, so it
 * also works without a dialog.
 */
#include "playlist/ui/reportcommand.h"

#include "config/messagetable.h"
#include "filelist/prompt.h"
#include "filelist/ui/pagehost.h"
#include "playlist/report.h"

#include <QFileDialog>
#include <QGuiApplication>

ReportCommand::ReportCommand(PageHost& host) : QObject(&host.pageSignals()), host_(host)
{
    host_.bindCommand(QStringLiteral("Reporterzeugen1"), [this] { ToolButton6Click(); });
}

void ReportCommand::ToolButton6Click()
{
    // The dialog opens in the shown folder and proposes no file name.
    QFileDialog dialog(host_.dialogParent(), QStringLiteral("Save as"), host_.currentFolder());
    dialog.setNameFilters({QStringLiteral("Text (*.txt)"), host_.message(msg::AlleDateien) + QStringLiteral(" (*.*)")});
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    writeTo(dialog.selectedFiles().first());
}

void ReportCommand::writeTo(const QString& path)
{
    // The list-style page lists files of any kind: then every file is read.
    const FileMask mask = host_.isExplorerStyle() ? host_.enumerationMask() : FileMask(QStringLiteral("*"));
    // The report is built and written within this call, so the window does not react meanwhile.
    // The cursor is restored before the error prompt, which waits for the user.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error = report::writeReport(path, host_.currentFolder(), mask);
    QGuiApplication::restoreOverrideCursor();
    if (!error.isEmpty())
        host_.prompt().error(path + QStringLiteral(": ") + error);
}
