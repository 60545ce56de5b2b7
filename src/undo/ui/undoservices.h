#pragma once
// What the undo subsystem keeps for the whole run of the desktop program:
// the undo log with its header list, the preview, error, restore and rename
// dialogs, the progress window, the undo commands and the observer that keeps
// the main window's views in step. The main window makes one at start;
// operation pages take their batch environment and error dialog from it.
#include "config/options.h"
#include "undo/renamebatch.h"
#include "undo/renameobserver.h"
#include "undo/undolog.h"

#include <QObject>
#include <functional>
#include <memory>

class QAction;
class TagChangeSink;
class QMenu;
class QWidget;
class Tfehler1;
class TForm6;
class Tpreview1;
class TrenameDlg;
class Twieder_detail;
class UndoCommands;

class UndoServices : public QObject {
    Q_OBJECT
public:
    // How the services reach the main window.
    struct Host {
        QWidget* window = nullptr;
        std::function<const Options&()> options;
        std::function<QString()> listFolder; // the folder the file list shows
        // The tree (and the list-style list) follow a moved file or folder.
        std::function<void(const QString& oldPath, const QString& newPath)> followRename;
        std::function<QString()> errorCountText; // message 5 of the message table
        std::function<void()> afterUndo;         // clear the file information, refresh the list
        std::function<void(const QString&)> statusText; // a line in the status bar after a batch or an undo
    };

    explicit UndoServices(Host host, QObject* parent = nullptr);
    ~UndoServices() override;

    UndoLog& log() { return log_; }
    Tpreview1& preview() { return *preview_; }
    Tfehler1& errorDialog() { return *errors_; }
    Twieder_detail& restoreDialog() { return *restore_; }
    TrenameDlg& renameDialog() { return *rename_; }
    TForm6& progressWindow() { return *progress_; }
    UndoCommands& commands() { return *commands_; }
    RenameObserver& observer() { return observer_; }

    // The environment a page's batch worker runs in.
    BatchEnvironment environment(Progress& progress);
    // A recorded batch of tag writes for selection (see TagBatchRecording);
    // null when the option tagjournal is off.
    std::unique_ptr<TagChangeSink> recordTagWrites(const QStringList& selection);

    // Step 8 of every batch: the error list in the error dialog, and a
    // status line with how many entries the batch renamed.
    void showRenameErrors(const QStringList& errors);

    // Undo1 (the tool button ToolButton3 follows it as its twin) and the
    // tool button's drop-down undomenu1.
    void attach(QAction* undo1, QMenu* undomenu1);
    // At start: the header list from the log when "Undo-Liste bei Start einlesen" is on.
    void start();
    // When the main window closes: the log goes when "Undo-Liste-Datei beim Beenden löschen" is on.
    void atExit();

private:
    struct Follower : RenameObserver {
        std::function<void(const QString&, const QString&)> follow;
        int renamedCount = 0;  // since the batch's environment was taken
        int restoredCount = 0; // since the last undo was reported
        void renamed(const QString& o, const QString& n) override
        {
            ++renamedCount;
            if (follow)
                follow(o, n);
        }
        void restored(const QString& f, const QString& t) override
        {
            ++restoredCount;
            if (follow)
                follow(f, t);
        }
    };
    void showStatus(const QString& text) const;
    // countText: the count line's words ("" for message 5, " Fehler beim Umbenennen!").
    void showErrorList(const QStringList& errors, const QString& countText = QString());

    Host host_;
    UndoLog log_;
    Follower observer_;
    TrenameDlg* rename_ = nullptr;
    TForm6* progress_ = nullptr;
    Twieder_detail* restore_ = nullptr;
    Tpreview1* preview_ = nullptr;
    Tfehler1* errors_ = nullptr;
    UndoCommands* commands_ = nullptr;
};
