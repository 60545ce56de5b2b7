/*
 * Turns the undo actions, the drop-down and the restore dialog into calls on one UndoLog. After
 * attach, the log's changed callback drives the enabled state, and the drop-down is rebuilt at
 * each opening. Undos run through finished, which refreshes before it reports failures.
 */
#include "undo/ui/undocommands.h"

#include "undo/undolog.h"
#include "undo/undomenu.h"
#include "undo/ui/wiederherstellen.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>

UndoCommands::UndoCommands(UndoLog& log, Twieder_detail& restore, QWidget* window)
    : QObject(window), log_(log), restore_(restore), window_(window)
{
    // Fires on each state change of the log; before attach both actions are null and the call does
    // nothing.
    log_.setChangedCallback([this] { syncEnabled(); });
}

void UndoCommands::attach(QAction* undo1, QAction* toolButton3, QMenu* undomenu1)
{
    undo1_ = undo1;
    toolButton3_ = toolButton3;
    menu_ = undomenu1;
    for (QAction* a : {undo1_, toolButton3_})
        if (a)
            connect(a, &QAction::triggered, this, &UndoCommands::Undo1Click);
    if (menu_)
        connect(menu_, &QMenu::aboutToShow, this, &UndoCommands::fillMenu);
    // The log may have changed before the actions were known, so its state is fetched once here.
    syncEnabled();
}

void UndoCommands::syncEnabled()
{
    const bool on = log_.undoEnabled();
    for (QAction* a : {undo1_, toolButton3_})
        if (a)
            a->setEnabled(on);
}

// A move back that failed, a batch the log holds in a form undo cannot
// trust, or a log another batch holds: the user hears of each instead of
// seeing nothing happen.
void UndoCommands::finished(const QStringList& failures)
{
    // Runs even with failures, since part of a batch may have moved back; a sink that blocks
    // cannot delay this refresh.
    if (afterUndo_)
        afterUndo_();
    if (!failures.isEmpty() && failures_)
        failures_(failures);
}

void UndoCommands::Undo1Click()
{
    QStringList failures;
    log_.undoLastBatch(observer_, &failures);
    finished(failures);
}

void UndoCommands::fillMenu()
{
    if (!menu_)
        return;
    menu_->clear();
    const UndoMenuModel model = buildUndoMenu(log_.headers(), count_ ? count_() : QStringLiteral("6"));
    if (!model.error.isEmpty()) {
        if (error_)
            error_(model.error);
        else
            QMessageBox::critical(window_, QCoreApplication::applicationName(), model.error);
        return;
    }
    for (const UndoMenuEntry& e : model.entries) {
        QString caption = e.caption;
        // A single & would mark a shortcut key: the folder "R&B" becomes "R&&B" and shows as
        // "R&B".
        QAction* a = menu_->addAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setStatusTip(e.hint);
        a->setToolTip(e.hint);
        // Copied for the lambda, because the model is gone when the entry is clicked.
        const int index = e.index;
        connect(a, &QAction::triggered, this, [this, index] { undoclick(index); });
    }
    if (model.showAll)
        connect(menu_->addAction(kShowAllUndoEntries), &QAction::triggered, this, &UndoCommands::showRestoreDialog);
}

void UndoCommands::undoclick(int index)
{
    QStringList failures;
    // Index 2 means up to three batches; the log stops at the first one it cannot undo.
    log_.undoThrough(index, observer_, &failures);
    finished(failures);
}

void UndoCommands::showRestoreDialog()
{
    // Cancel yields 0, so views and status line stay untouched.
    if (restore_.zeigemich(log_, observer_) > 0)
        finished({});
}
