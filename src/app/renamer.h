#pragma once
// The main window TQuillbeck: folder tree and file list, the operation pages,
// the command table, the message table and the selection every operation
// works on.
//
// Operation pages see it only through PageHost (filelist/ui/pagehost.h). A
// page is a QWidget subclass in its owner's ui/ folder; one line in
// installOperationPages() (operationpages.cpp) creates it with the window
// and puts it into its tab sheet with installPage("TabSheet3", page).
// Controls whose objectName is in the main-window store's list
// (mainformkeys.cpp) are saved and restored by that name alone.
#include "config/inifile.h"
#include "config/options.h"
#include "filelist/filemask.h"
#include "filelist/ui/pagehost.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>

class FileListView;
class MessageBoxPrompt;
class Progress;
class Prompt;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolBar;
class ShellTree;
class StatusProgress;
class UndoServices;
class DriveBar;
struct ClipboardFiles;

// What the start-up sequence lets the window report while it is created.
struct StartupHooks {
    std::function<void(const QString&)> splashText;
    std::function<void()> closeSplash;
};

class TQuillbeck : public QMainWindow, public PageHost {
    Q_OBJECT
public:
    enum ViewStyle { LargeIcons, SmallIcons, List, Details };

    explicit TQuillbeck(const Options& options = Options(), StartupHooks hooks = {}, QWidget* parent = nullptr);
    ~TQuillbeck() override;

    // --- selection ---------------------------------------------------------
    // Full paths of the selected entries in display order (folders without a
    // trailing separator), or every entry of the list-style list; empty when
    // there is nothing to work on.
    QStringList getliste() const override;
    bool hasSelection() const override;
    // Selected entries of the view in use (the file list or the list-style list).
    int selectedEntryCount() const override;
    // The error box with message 4 "Keine Datei[n] gewählt - NIX ZU TUN :(".
    void showNothingSelected() override;
    bool isRekursiv() const override;
    // The mask of a recursive walk: the list's filter on "Explorer-Style", else "*.*".
    FileMask enumerationMask() const override;
    bool isExplorerStyle() const override;

    // --- services for the pages ----------------------------------------------
    const Options& options() const override { return options_; }
    void setOptions(const Options& options);
    QString message(int index) const override;
    QStringList messages() const { return messages_; }
    void setMessages(const QStringList& texts);
    Progress& progress() override;
    Prompt& prompt() override;
    QWidget* tabSheet(const QString& name) const;
    void installPage(const QString& tabSheetName, QWidget* page);
    QAction* command(const QString& objectName) const override;
    void bindCommand(const QString& objectName, std::function<void()> run) override;
    void setHotKeyCommand(int hotKey, std::function<void()> run) override;
    QLabel* label(const QString& objectName) const override;
    void setListStyleList(ListStyleList* list) override { listStyle_ = list; }
    QStringList fileListSelection() const override;
    void selectNextEntry() override;
    int fileListCount() const override;
    QString exampleEntry() const override;
    QWidget* dialogParent() override { return this; }
    void showStatusText(const QString& text) override;
    PageSignals& pageSignals() override { return *pageSignals_; }
    // The list-style list reports a selection change of one of its entries.
    void listStyleSelectItem(const QString& path);
    // Tool bar "Loadbar" and the area of the page "List-Style" that takes the list.
    QToolBar* loadBar() const { return listStyleBar_; }
    QWidget* listStyleArea() const;
    // Keep the views in step after renameAndRecord moved a file or folder.
    void followRename(const QString& oldPath, const QString& newPath);

    // The undo log, the batch dialogs and the undo commands (one for the run).
    UndoServices& undo() const override { return *undo_; }
    std::unique_ptr<TagChangeSink> recordTagWrites(const QStringList& selection) override;

    FileListView* dateienliste() const { return list_; }
    ShellTree* shellTree() const { return tree_; }
    QTabWidget* operationPages() const { return pageControl1_; }

    // --- commands -----------------------------------------------------------
    void aktuClick() override;
    void clearFileInfo();
    void button3Click();            // select all
    void Button4Click();            // select none
    void Auswahlinvertieren1Click(); // invert
    void Umbenennen1Click();        // rename in place
    void setViewStyle(ViewStyle style);
    ViewStyle viewStyle() const { return viewStyle_; }
    // Saves the window's settings; false when nothing was written.
    bool saveparam();
    // Restores the main-window store from the settings file.
    void restoreForm();
    // Shows folder in the tree (and so in the file list); false when it is no folder.
    bool showFolder(const QString& folder);
    QString currentFolder() const override;
    // The folder given on the command line, applied when the window is shown.
    void setStartArgument(const QString& argument) { startArgument_ = argument; }
    // The single-instance hand-over: to the front, and show the folder.
    void handOver(const QString& text);
    // The filter box as if Enter was pressed in it.
    void applyFilterBox();
    QString statusText() const;
    bool isClosing() const { return closing_; }

    // The column widths read at start (applied when the list makes its columns).
    std::array<int, 5> startColumnWidths() const { return columnWidths_; }
    // Explicit entries remembered from the settings file for controls that
    // are not built yet, so saving keeps them.
    int rememberedItemIndex(const QString& key) const { return itemIndexes_.value(key); }

signals:
    // The window is closing; the settings were saved when that was asked for.
    void aboutToClose();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    QMenu* createPopupMenu() override;

private:
    void FormCreate();
    void createUndoServices();
    void setSplashText(const QString& text);
    void applyItemIndex(const IniDocument& doc, const QString& name);
    void syncViewStyleFromButtons();
    void executeEntry(int row);
    QAction* makeTwin(const QString& name, const QString& hint, int image, QAction* target);
    QMenu* makeViewStyleMenu(QWidget* parent, const QString& suffix);
    void FormShow();
    void buildRegions();
    void buildOperationPane();
    void setupTabOrder();
    QList<QWidget*> tabStopsWithin(QWidget* root) const;
    void buildExplorerPage(QWidget* page);
    void buildListStylePage(QWidget* page);
    void buildCommands();
    void buildMenus();
    void buildToolBars();
    void buildPopups();
    void wireCommands();
    QAction* makeAction(const QString& name, const QString& caption, int image = -1);
    QToolBar* makeToolBar(const QString& name, const QString& title);
    void toggleBar(QWidget* bar, QAction* menuItem, QAction* popupItem);
    void toggleStatusBar();
    void DateienlisteSelectItemNew(int row);
    void DateienlisteClick(const QString& path);
    void DateienlisteChange();
    // The reaction to the selection as it stands: the entry that stands for
    // it, or clearFileInfo when nothing is selected.
    void followSelection();
    void updateStatusCounts();
    QString countsText() const;
    void onTreeFolderChanged(const QString& folder);
    void levelup1Click();
    void deleteSelectedEntries();
    void deleteTreeFolder();
    void showProperties(const QString& path);
    void newFolder();
    void pasteFiles();
    void dropFiles(const QStringList& paths, bool move);
    void putFiles(const ClipboardFiles& files);
    void copyOrCut(bool cut);
    void showListMenu(const QPoint& pos, bool onEntry);
    void showTreeMenu(const QPoint& pos);
    void toggleInfoItem(QAction* item, QAction* popupItem);
    void filterBoxEntered();
    void applyMask(const QString& mask);
    bool handleHotKey(int key, Qt::KeyboardModifiers modifiers);
    void showHelp();
    void readExplicitEntries();
    void applyLongNameMarking();

    Options options_;
    QStringList messages_;
    QHash<QString, QAction*> actions_;
    std::array<std::function<void()>, 9> hotKeyCommands_;
    QTabWidget* pageControl2_ = nullptr;
    QTabWidget* pageControl1_ = nullptr;
    QTabWidget* pageControlEx1_ = nullptr;
    QMainWindow* controlBar4_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QWidget* panel1_ = nullptr;
    QWidget* panel2_ = nullptr;
    ShellTree* tree_ = nullptr;
    FileListView* list_ = nullptr;
    DriveBar* drives_ = nullptr;
    QComboBox* filterBox_ = nullptr;
    QCheckBox* rekursiv_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QLabel* dirtreedir_ = nullptr;
    QMenu* toolbarsPopup_ = nullptr;
    QMenu* plaintext_ = nullptr;
    QMenu* undomenu_ = nullptr;
    QToolBar* menuBar1_ = nullptr;
    QToolBar* listStyleBar_ = nullptr;
    std::function<void(const QString&)> splashText_;
    std::function<void()> closeSplash_;
    StatusProgress* progress_ = nullptr;
    MessageBoxPrompt* prompt_ = nullptr;
    ListStyleList* listStyle_ = nullptr;
    UndoServices* undo_ = nullptr;
    PageSignals* pageSignals_ = nullptr;
    ViewStyle viewStyle_ = Details;
    QString countText_;   // the status bar's resting text
    QString shownCounts_; // the counts it showed last
    QString shownPath_; // the entry the group and the examples show
    QString startArgument_;
    std::array<int, 5> columnWidths_{300, 80, 120, 120, 57};
    QHash<QString, int> itemIndexes_;
    bool closing_ = false;
    bool refreshing_ = false;
    bool shownOnce_ = false;
    bool suppressSave_ = false;
};
