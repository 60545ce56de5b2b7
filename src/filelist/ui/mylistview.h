#pragma once
// The hand-made list of the page "List-Style" (mylistview1): full paths of
// files gathered from anywhere, by file dialogs, drops from the file manager
// and M3U playlists. While the page shows, every operation works on all its
// entries.
#include "filelist/ui/pagehost.h"

#include <QHash>
#include <QIcon>
#include <QTreeWidget>

class QMenu;

class Tmylistview : public QTreeWidget, public ListStyleList {
    Q_OBJECT
    Q_PROPERTY(bool showicon READ showicon WRITE setShowicon)
public:
    explicit Tmylistview(QWidget* parent = nullptr);

    // --- ListStyleList ---
    QStringList allEntries() const override;
    int count() const override { return topLevelItemCount(); }
    int selectedCount() const override;
    void selectAll() override;
    void invertSelection() override;
    bool editSelected() override;
    void followRename(const QString& oldPath, const QString& newPath) override;

    bool showicon() const { return showicon_; }
    void setShowicon(bool on);

    // Appends entries as they are (no check for duplicates).
    void addEntries(const QStringList& paths);
    // Appends what the file manager dropped, in its order: a path whose
    // extension is exactly ".m3u" adds the files its playlist names,
    // anything else is added as it is.
    void addDropped(const QStringList& paths);
    // Appends the files a playlist names; nothing when it cannot be read.
    void addPlaylist(const QString& path);

    QStringList selectedEntries() const;
    // "Dateien entfernen": the files stay on disk.
    void removeSelected();
    // "Liste sortieren" and a click on the header: once, by the locale's
    // comparison; later additions are not kept sorted.
    void sortList();
    // "nach oben schieben" / "nach unten schieben" of the first selected
    // entry; nothing at the top or bottom.
    void moveUp();
    void moveDown();
    // The pop-up menu PopupMenu1 as it would open now (items enabled by the
    // selection).
    QMenu* popupMenu();

signals:
    // Enter, a double-click on entries and "Play": the selected entries.
    void playRequested(const QStringList& files);
    // "Datein laden", Ins, and a double-click with no entry selected.
    void loadFilesRequested();
    // A selection change; path is the current entry.
    void selectItem(const QString& path);
    // F2 could not move the file: the entry kept its text.
    void renameFailed(const QString& path, const QString& message);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    QTreeWidgetItem* makeItem(const QString& path);
    QIcon iconFor(const QString& path);
    void buildPopup();
    void updatePopup();
    void moveFirstSelected(int by);
    QTreeWidgetItem* firstSelected() const;

    bool showicon_ = true;
    QHash<QString, QIcon> icons_; // by lower-case extension: one lookup per kind of file
    QMenu* popup_ = nullptr;
    QAction* play_ = nullptr;
    QAction* remove_ = nullptr;
    QAction* sort_ = nullptr;
    QAction* up_ = nullptr;
    QAction* down_ = nullptr;
};
