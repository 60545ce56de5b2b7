#pragma once
// The main window as an operation page sees it: the selection it works on,
// the services a batch needs, the labels of the group "Datei Info", command
// binding and the selection signals. The main window implements it; a page
// test can implement it with a small double.
//
// How a page uses it:
//  - Work on the selection: hasSelection() first (else showNothingSelected()),
//    then getliste(); isRekursiv() and enumerationMask() for folder expansion.
//    Report batches through progress() and ask through prompt(); options()
//    holds the program-wide options, message(i) the texts of StrHolder1
//    (indices in config/messagetable.h). After changing files call aktuClick().
//  - Commands of the menus and tool bars are found by their objectName;
//    bindCommand() connects one and enables it (unbuilt commands stay
//    disabled). setHotKeyCommand(n, f) gives hot key n (1..9) its command.
//  - pageSignals() carries the selection reaction: entryClicked(path) for
//    live examples (only the page that is showing should react),
//    readTagRequested(path) and readFileInfoRequested(path) when "Tag suchen"
//    and "Datei Info lesen" are on and the file exists, fileInfoCleared() when
//    the group "Datei Info" is emptied.
#include "filelist/filemask.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

struct Options;
class Progress;
class Prompt;
class TagChangeSink;
class QAction;
class QLabel;
class UndoServices;
class QWidget;

class PageSignals : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void entryClicked(const QString& path);
    void readTagRequested(const QString& path);
    void readFileInfoRequested(const QString& path);
    void fileInfoCleared();
    // The main window became the active window again.
    void windowActivated();
};

// The hand-made list of the page "List-Style".
class ListStyleList {
public:
    virtual ~ListStyleList() = default;
    virtual QStringList allEntries() const = 0; // every entry's full path, in list order
    virtual int count() const = 0;
    virtual int selectedCount() const = 0;
    virtual void selectAll() = 0;
    virtual void invertSelection() = 0;
    virtual bool editSelected() = 0; // rename in place; false when nothing is selected
    // A file or folder was renamed (by a batch or an undo): entries naming it,
    // or something inside it, follow.
    virtual void followRename(const QString& /*oldPath*/, const QString& /*newPath*/) {}
};

class PageHost {
public:
    virtual ~PageHost() = default;

    // --- selection ---------------------------------------------------------
    // Full paths of the selected entries in display order (folders without a
    // trailing separator), or every entry of the list-style list.
    virtual QStringList getliste() const = 0;
    virtual bool hasSelection() const = 0;
    // Selected entries of the view in use (the file list or the list-style list).
    virtual int selectedEntryCount() const = 0;
    // Entries of the Explorer-style file list, selected or not.
    virtual int fileListCount() const = 0;
    // The entry a live example shows: the first selected entry that is not a
    // folder, else the last one; empty when nothing is selected. Cheaper than
    // getliste() with thousands of entries selected.
    virtual QString exampleEntry() const = 0;
    // The selected entries of the Explorer-style file list only.
    virtual QStringList fileListSelection() const = 0;
    // The error box "Keine Datei[n] gewählt - NIX ZU TUN :(".
    virtual void showNothingSelected() = 0;
    virtual bool isRekursiv() const = 0;
    // The mask of a recursive walk.
    virtual FileMask enumerationMask() const = 0;
    virtual bool isExplorerStyle() const = 0;
    // The folder the file list shows.
    virtual QString currentFolder() const = 0;
    virtual void setListStyleList(ListStyleList* list) = 0;
    // With exactly one entry selected in the Explorer-style list and not the
    // last, the selection moves to the next entry (which shows its tag).
    virtual void selectNextEntry() = 0;

    // --- services ----------------------------------------------------------
    virtual const Options& options() const = 0;
    virtual QString message(int index) const = 0;
    virtual Progress& progress() = 0;
    virtual Prompt& prompt() = 0;
    virtual UndoServices& undo() const = 0;
    // Starts a recorded batch of tag writes for selection, so that
    // "Rückgängig" takes it back: every tag write on this thread is recorded
    // while the returned object lives. Null when the option tagjournal is off.
    virtual std::unique_ptr<TagChangeSink> recordTagWrites(const QStringList& selection) = 0;
    // Refresh the file list and the tree after files changed.
    virtual void aktuClick() = 0;

    // --- the window's controls ----------------------------------------------
    // A label of the group "Datei Info" (mpglabel, langlabel, khzlabel,
    // bitlabel, sizelabel, encoder, Label22, id3v2tag_found, Label24).
    virtual QLabel* label(const QString& objectName) const = 0;
    virtual QAction* command(const QString& objectName) const = 0;
    virtual void bindCommand(const QString& objectName, std::function<void()> run) = 0;
    virtual void setHotKeyCommand(int hotKey, std::function<void()> run) = 0;
    // Parent for dialogs and message boxes.
    virtual QWidget* dialogParent() = 0;
    // One line in the status bar telling what a command did; it stays until
    // the counts of the file list change.
    virtual void showStatusText(const QString& text) = 0;

    virtual PageSignals& pageSignals() = 0;
};
