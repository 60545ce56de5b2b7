/*
 * Lets a page run without the real main window: a test fills the public fields first, hands the
 * object to the page, and reads afterwards what the page's calls left in them. Selection, example
 * entry and current folder are all worked out from the one list of paths, so they agree with each
 * other. Questions and errors go to the recording prompt, commands and hot keys are kept for the
 * test to trigger. The undo services are built on first use and work on the same options the page
 * sees.
 */
#pragma once
// A stand-in for the main window as the operation pages see it: a selection
// the test sets, real undo services (with the preview switched off), labels
// of the group "Datei Info", commands and hot keys recorded by name.
#include "config/messagetable.h"
#include "config/options.h"
#include "filelist/progress.h"
#include "filelist/prompt.h"
#include "filelist/ui/pagehost.h"
#include "metadata/tagchange.h"
#include "undo/ui/undoservices.h"

#include <functional>

#include <QAction>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QWidget>
#include <memory>

class PageHostDouble final : public PageHost {
public:
    // Answers every question at once with the preset answer, so no dialog holds up a test.
    // Information texts are dropped, not recorded.
    struct RecordingPrompt : Prompt {
        QStringList errors;
        QStringList questions;
        bool answer = true;
        bool confirm(const QString& text) override
        {
            questions << text;
            return answer;
        }
        void information(const QString&) override {}
        void error(const QString& text) override { errors << text; }
    };

    QStringList selection;
    bool recursive = false;
    Options opts;
    RecordingPrompt recordingPrompt;
    NullProgress nullProgress;
    int refreshes = 0;
    QStringList statusTexts;
    int nothingSelected = 0;
    QHash<QString, QAction*> actions;
    // Slot 0 holds hot key 1 and slot 8 hot key 9. A slot nobody has bound is an empty function,
    // and calling it throws std::bad_function_call.
    std::function<void()> hotKeys[9];
    QWidget window;

    PageHostDouble()
    {
        // Previews off, as tests of the batches themselves want them; the
        // previews' own tests switch them on.
        opts.showpreview = false;
        opts.tagPreview = false;
        for (const char* name : {"mpglabel", "langlabel", "khzlabel", "bitlabel", "sizelabel", "encoder", "Label22",
                                 "id3v2tag_found", "Label24"}) {
            // The window owns the labels, and label() searches its children by object name, so a
            // name missing from this list gives a null pointer.
            auto* l = new QLabel(&window);
            l->setObjectName(QString::fromLatin1(name));
        }
    }

    QStringList getliste() const override { return selection; }
    bool hasSelection() const override { return !selection.isEmpty(); }
    // The list-style list runs on all its entries with none selected: set
    // to 0 for that.
    int selectedOverride = -1;
    // A negative override means the selection's own size counts. With three entries and the
    // override at 0 this returns 0, while fileListCount() still returns 3.
    int selectedEntryCount() const override { return selectedOverride >= 0 ? selectedOverride : int(selection.size()); }
    int fileListCount() const override { return int(selection.size()); }
    QStringList fileListSelection() const override { return selection; }
    QString exampleEntry() const override
    {
        // The loop stops before the last entry, which is then returned unchecked: folder, a.mp3,
        // b.mp3 gives a.mp3, but a lone folder gives that folder.
        for (qsizetype i = 0; i + 1 < selection.size(); ++i)
            if (!QFileInfo(selection.at(i)).isDir())
                return selection.at(i);
        return selection.isEmpty() ? QString() : selection.last();
    }
    void showNothingSelected() override { ++nothingSelected; }
    bool isRekursiv() const override { return recursive; }
    FileMask enumerationMask() const override { return FileMask(QStringLiteral("*.*")); }
    bool isExplorerStyle() const override { return true; }
    QString currentFolder() const override
    {
        return selection.isEmpty() ? QString() : QFileInfo(selection.first()).absolutePath();
    }
    void setListStyleList(ListStyleList*) override {}
    // What moving on to the next entry does in the window: left to the test.
    std::function<void()> onSelectNext;
    void selectNextEntry() override
    {
        if (onSelectNext)
            onSelectNext();
    }
    const Options& options() const override { return opts; }
    QString message(int index) const override { return defaultMessages().value(index); }
    Progress& progress() override { return nullProgress; }
    Prompt& prompt() override { return recordingPrompt; }
    UndoServices& undo() const override
    {
        if (!undo_) {
            UndoServices::Host host;
            host.window = const_cast<QWidget*>(&window);
            // Hands out the live options by reference, so a test may still switch the previews on
            // after the services exist.
            host.options = [this]() -> const Options& { return opts; };
            undo_ = std::make_unique<UndoServices>(host);
        }
        return *undo_;
    }
    std::unique_ptr<TagChangeSink> recordTagWrites(const QStringList& selection) override
    {
        return undo().recordTagWrites(selection);
    }
    void aktuClick() override { ++refreshes; }
    void showStatusText(const QString& text) override { statusTexts << text; }
    QLabel* label(const QString& objectName) const override { return window.findChild<QLabel*>(objectName); }
    QAction* command(const QString& objectName) const override { return actions.value(objectName); }
    void bindCommand(const QString& objectName, std::function<void()> run) override
    {
        // The window owns the action. Binding a name a second time makes command() return the
        // newer action, while the older one lives on as the window's child.
        auto* a = new QAction(const_cast<QWidget*>(&window));
        a->setObjectName(objectName);
        QObject::connect(a, &QAction::triggered, a, [run] { run(); });
        actions.insert(objectName, a);
    }
    void setHotKeyCommand(int hotKey, std::function<void()> run) override
    {
        if (hotKey >= 1 && hotKey <= 9)
            hotKeys[hotKey - 1] = std::move(run);
    }
    QWidget* dialogParent() override { return &window; }
    PageSignals& pageSignals() override { return signals_; }

private:
    PageSignals signals_;
    // Declared after the window and the options, so it is destroyed before them and its host never
    // outlives what it points to. It is mutable because the const undo() fills it.
    mutable std::unique_ptr<UndoServices> undo_;
};
