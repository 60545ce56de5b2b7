#pragma once
// The undo commands of the main window: Undo1 ("Rückgängig") and the tool
// button ToolButton3 with its drop-down undomenu1, kept enabled together with
// the undo log's state.
#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QWidget;
class RenameObserver;
class Twieder_detail;
class UndoLog;

class UndoCommands : public QObject {
    Q_OBJECT
public:
    // window: parent of message boxes; restore: the program's restore dialog.
    UndoCommands(UndoLog& log, Twieder_detail& restore, QWidget* window);

    // Connects the commands; undo1 and toolButton3 are the two actions
    // (menu item and tool button), undomenu1 the tool button's drop-down.
    void attach(QAction* undo1, QAction* toolButton3, QMenu* undomenu1);
    // The text of anzahlundo_Text, read each time the menu opens.
    void setCountSource(std::function<QString()> count) { count_ = std::move(count); }
    // The views to keep in step while undoing.
    void setObserver(RenameObserver* observer) { observer_ = observer; }
    // Run after any undo (the file information is cleared, the list refreshed).
    void setAfterUndo(std::function<void()> after) { afterUndo_ = std::move(after); }
    // How a message reaches the user; a message box when not set.
    void setErrorSink(std::function<void(const QString&)> sink) { error_ = std::move(sink); }
    // Where the failures of an undo go: pairs of path (or batch header) and
    // the reason, as the error list of a batch takes them.
    void setFailureSink(std::function<void(const QStringList&)> sink) { failures_ = std::move(sink); }

    void Undo1Click();
    // undomenu1 on opening.
    void fillMenu();
    // The entry for header list position index: undo down to that batch.
    void undoclick(int index);
    void showRestoreDialog();

private:
    void syncEnabled();
    void finished(const QStringList& failures);

    UndoLog& log_;
    Twieder_detail& restore_;
    QWidget* window_;
    QAction* undo1_ = nullptr;
    QAction* toolButton3_ = nullptr;
    QMenu* menu_ = nullptr;
    RenameObserver* observer_ = nullptr;
    std::function<QString()> count_;
    std::function<void()> afterUndo_;
    std::function<void(const QString&)> error_;
    std::function<void(const QStringList&)> failures_;
};
