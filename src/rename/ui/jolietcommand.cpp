/*
 * Gathers selection, recursion and mask into a job, runs the Joliet shortening, then shows the
 * errors and refreshes the list.
 */
#include "rename/ui/jolietcommand.h"

#include "filelist/ui/pagehost.h"
#include "rename/jolietworker.h"
#include "undo/ui/undoservices.h"

JolietCommand::JolietCommand(PageHost& host) : QObject(&host.pageSignals()), host_(host)
{
    host_.bindCommand(QStringLiteral("Jolietkompatibelmachen1"), [this] { Jolietkompatibelmachen1Click(); });
}

void JolietCommand::Jolietkompatibelmachen1Click()
{
    JolietJob job;
    job.selection = host_.fileListSelection();
    // With nothing selected the command stops here, before a job runs or the list is refreshed.
    if (job.selection.isEmpty()) {
        host_.showNothingSelected();
        return;
    }
    job.recursive = host_.isRekursiv();
    job.mask = host_.enumerationMask();
    UndoServices& undo = host_.undo();
    const JolietRun run = runJoliet(job, undo.environment(host_.progress()));
    undo.showRenameErrors(run.errors);
    // Refreshed even after errors, since other files of the batch may have been renamed.
    host_.aktuClick();
    // Nothing to shorten would otherwise look like nothing happened at all.
    if (run.longNames == 0)
        host_.showStatusText(QStringLiteral("Alle Namen sind Joliet-kompatibel: keiner ist länger als 64 Zeichen"));
}
