/*
 * Builds the undo subsystem around one log and ties it to the Host callbacks, with defaults where
 * a callback is absent. Renames and restores pass through observer_, which forwards them to
 * followRename and counts them for the status lines. For correct counts, environment comes before
 * a batch and showRenameErrors after it.
 */
#include "undo/ui/undoservices.h"

#include "undo/tagbatchrecording.h"

#include "undo/ui/fehlerdlg.h"
#include "undo/ui/preview.h"
#include "undo/ui/progressform.h"
#include "undo/ui/renamedlg.h"
#include "undo/ui/undocommands.h"
#include "undo/ui/wiederherstellen.h"

#include <QFile>
#include <QMainWindow>
#include <QStatusBar>

namespace {
// Shown instead of the log's own English notice, which the busy callback ignores.
const QString kWaitingForLog =
    QStringLiteral("Ein anderes Programm benennt gerade um - warte, bis es fertig ist...");
}

UndoServices::UndoServices(Host host, QObject* parent) : QObject(parent), host_(std::move(host))
{
    observer_.follow = host_.followRename;
    // The order in which the program creates its windows.
    rename_ = new TrenameDlg(host_.window);
    progress_ = new TForm6(host_.window);
    restore_ = new Twieder_detail(host_.window);
    // Takes rename_ and progress_, so both must exist by now; commands_ below needs restore_ in
    // the same way.
    preview_ = new Tpreview1(rename_, progress_, host_.window);
    errors_ = new Tfehler1(host_.window);
    // Options are fetched at each use, so a changed setting applies without rebuilding the
    // dialogs.
    preview_->setShowPreviewOption([this] { return !host_.options || host_.options().showpreview; });
    preview_->setListFolder([this] { return host_.listFolder ? host_.listFolder() : QString(); });
    commands_ = new UndoCommands(log_, *restore_, host_.window);
    commands_->setObserver(&observer_);
    commands_->setCountSource([this] { return host_.options ? host_.options().anzahlundo : QStringLiteral("6"); });
    // Another program's batch holds the log: say so before the window waits
    // for it, rather than freeze without a word.
    log_.setBusyNotice([this](const QString&) {
        if (auto* window = qobject_cast<QMainWindow*>(host_.window)) {
            window->statusBar()->showMessage(kWaitingForLog);
            // The log blocks this thread right after the notice; a merely scheduled paint would
            // appear only when the wait is over.
            window->statusBar()->repaint();
        }
    });
    log_.setRemoveCreatedFolders([this] { return !host_.options || host_.options().undoRemovesCreatedFolders; });
    // An undo's failures are no renaming errors: a tag batch that could not
    // go back says so in the count line too.
    commands_->setFailureSink(
        [this](const QStringList& failures) { showErrorList(failures, QStringLiteral(" Fehler beim Rückgängigmachen!")); });
    commands_->setAfterUndo([this] {
        if (host_.afterUndo)
            host_.afterUndo();
        // Taken after host_.afterUndo, so the refresh cannot overwrite the status line, and zeroed
        // so the next undo counts afresh. Tag batches report nothing to the observer and get the
        // plain text.
        const int n = observer_.restoredCount;
        observer_.restoredCount = 0;
        showStatus(n == 0   ? QStringLiteral("Rückgängig gemacht")
                   : n == 1 ? QStringLiteral("Rückgängig gemacht: 1 Eintrag zurückbenannt")
                            : QStringLiteral("Rückgängig gemacht: %1 Einträge zurückbenannt").arg(n));
    });
}

UndoServices::~UndoServices() = default;

BatchEnvironment UndoServices::environment(Progress& progress)
{
    // Static, so that a reference to it outlives this call.
    static const Options defaults;
    // From here on the count belongs to the new batch.
    observer_.renamedCount = 0;
    return {host_.options ? host_.options() : defaults, log_, *preview_, progress, &observer_};
}

void UndoServices::showRenameErrors(const QStringList& errors)
{
    showErrorList(errors);
    const int n = observer_.renamedCount;
    QString text = n == 1 ? QStringLiteral("1 Eintrag umbenannt") : QStringLiteral("%1 Einträge umbenannt").arg(n);
    // Errors are pairs of path and reason: 6 strings are 3 failures, giving ", 3 nicht (siehe
    // Fehlerliste)".
    if (const qsizetype failed = errors.size() / 2; failed > 0)
        text += QStringLiteral(", %1 nicht (siehe Fehlerliste)").arg(failed);
    showStatus(text);
}

void UndoServices::showErrorList(const QStringList& errors, const QString& countText)
{
    QString text = countText;
    // Words given by the caller win; if the host has none either, the count text is not set.
    if (text.isEmpty() && host_.errorCountText)
        text = host_.errorCountText();
    if (!text.isEmpty())
        errors_->setCountText(text);
    errors_->showRenameErrors(errors);
}

void UndoServices::showStatus(const QString& text) const
{
    if (host_.statusText)
        host_.statusText(text);
}

void UndoServices::attach(QAction* undo1, QMenu* undomenu1)
{
    commands_->attach(undo1, nullptr, undomenu1);
}

void UndoServices::start()
{
    // Loading also fires the log's changed callback, which updates the undo commands.
    if (!host_.options || host_.options().undoReadAtStart)
        log_.loadUndoHeaders();
}

std::unique_ptr<TagChangeSink> UndoServices::recordTagWrites(const QStringList& selection)
{
    // Needed only until the return, so a local fallback is enough here.
    const Options fallback;
    const Options& options = host_.options ? host_.options() : fallback;
    if (!options.tagjournal)
        return nullptr;
    return std::make_unique<TagBatchRecording>(log_, tagBatchFolder(selection), tagBatchesToKeep(options.anzahlundo));
}

void UndoServices::atExit()
{
    // Without an options callback nothing is deleted, whereas start then does read the log.
    // Journal anchors count the log's batches and the folder list goes by their headers, so all
    // three go together.
    if (host_.options && host_.options().undoDeleteAtExit) {
        QFile::remove(log_.path());
        QFile::remove(log_.createdFolders().path());
        log_.journal().clear();
    }
}
