// The main window's selection: what is selected in either list, the file
// information and example it shows, and the counts in the status bar.
#include "app/renamer.h"

#include "app/messageboxprompt.h"
#include "config/messagetable.h"
#include "app/operationpages.h"
#include "app/statusprogress.h"
#include "config/appfolder.h"
#include "metadata/writeaccess.h"
#include "filelist/ui/filelistview.h"
#include "filelist/ui/shelltree.h"
#include "undo/ui/undoservices.h"

#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>

QStringList TQuillbeck::getliste() const
{
    if (isExplorerStyle())
        return list_->selectedPaths();
    return listStyle_ ? listStyle_->allEntries() : QStringList();
}

void TQuillbeck::selectNextEntry()
{
    if (!isExplorerStyle() || list_->selectedCount() != 1)
        return;
    const int row = list_->selectedRows().first();
    if (row + 1 >= list_->count())
        return;
    list_->clearSelection();
    list_->selectRow(row + 1);
}

QString TQuillbeck::exampleEntry() const
{
    if (!isExplorerStyle()) {
        const QStringList entries = listStyle_ && listStyle_->selectedCount() > 0 ? listStyle_->allEntries() : QStringList();
        for (qsizetype i = 0; i + 1 < entries.size(); ++i)
            if (!QFileInfo(entries.at(i)).isDir())
                return entries.at(i);
        return entries.isEmpty() ? QString() : entries.last();
    }
    const QList<int> rows = list_->selectedRows();
    for (qsizetype i = 0; i + 1 < rows.size(); ++i)
        if (!list_->model()->isFolder(rows.at(i)))
            return list_->model()->filePath(rows.at(i));
    return rows.isEmpty() ? QString() : list_->model()->filePath(rows.last());
}

int TQuillbeck::fileListCount() const
{
    return list_->count();
}

QStringList TQuillbeck::fileListSelection() const
{
    return list_->selectedPaths();
}

bool TQuillbeck::hasSelection() const
{
    if (isExplorerStyle())
        return list_->selectedCount() > 0;
    return listStyle_ && listStyle_->count() > 0;
}

int TQuillbeck::selectedEntryCount() const
{
    if (isExplorerStyle())
        return list_->selectedCount();
    return listStyle_ ? listStyle_->selectedCount() : 0;
}

void TQuillbeck::showNothingSelected()
{
    QMessageBox::critical(this, windowTitle(), message(msg::KeineDateien));
}

void TQuillbeck::DateienlisteSelectItemNew(int row)
{
    if (closing_)
        return;
    if (!isExplorerStyle())
        return;
    if (row < 0 || list_->selectedCount() == 0) {
        // Nothing selected any more: the group and the examples let go of the
        // entry they showed; the counts stay as they were.
        clearFileInfo();
        return;
    }
    DateienlisteClick(list_->model()->filePath(row));
    updateStatusCounts();
}

void TQuillbeck::listStyleSelectItem(const QString& path)
{
    if (closing_ || isExplorerStyle() || !listStyle_)
        return;
    if (listStyle_->selectedCount() == 0)
        clearFileInfo();
    else
        DateienlisteClick(path);
}

void TQuillbeck::followSelection()
{
    if (closing_ || !isExplorerStyle())
        return;
    const int row = list_->shownRow();
    if (row < 0)
        clearFileInfo();
    else
        DateienlisteClick(list_->model()->filePath(row));
}

QString TQuillbeck::countsText() const
{
    return QStringLiteral("%1 %2 / %3 %4")
        .arg(list_->count())
        .arg(message(msg::Dateien))
        .arg(list_->selectedCount())
        .arg(message(msg::DateienSelektiert));
}

void TQuillbeck::updateStatusCounts()
{
    shownCounts_ = countsText();
    countText_ = shownCounts_;
    statusLabel_->setText(countText_);
}

void TQuillbeck::showStatusText(const QString& text)
{
    // Kept as the resting text, so a hint passing over does not wipe it.
    countText_ = text;
    statusLabel_->setText(text);
}

QString TQuillbeck::statusText() const
{
    return statusLabel_->text();
}

void TQuillbeck::DateienlisteClick(const QString& path)
{
    shownPath_ = path;
    QLabel* tagState = label(QStringLiteral("Label22"));
    tagState->setText(message(msg::KeinTagGefunden));
    QFont f = tagState->font();
    f.setBold(false);
    tagState->setFont(f);
    emit pageSignals_->entryClicked(path);
    const QFileInfo info(path);
    if (!info.isFile()) {
        clearFileInfo();
        return;
    }
    if (command(QStringLiteral("Tagsuchen1"))->isChecked()) {
        label(QStringLiteral("id3v2tag_found"))->clear();
        label(QStringLiteral("Label24"))->clear();
        emit pageSignals_->readTagRequested(path);
    }
    if (isReadOnlyFile(path))
        label(QStringLiteral("Label24"))->setText(message(msg::Schreibgeschuetzt));
    if (command(QStringLiteral("DateiInfolesen1"))->isChecked())
        emit pageSignals_->readFileInfoRequested(path);
}

void TQuillbeck::DateienlisteChange()
{
    if (closing_)
        return;
    // A new folder, mask or re-read contents change what the counts and the
    // group "Datei Info" describe. The refresh command re-reads the entry
    // itself; a re-read from the file system only reacts when the entry
    // that stands for the selection is another one (typed tag fields stay).
    if (isExplorerStyle() && countsText() != shownCounts_)
        updateStatusCounts(); // a message of a command stays while the counts hold
    if (refreshing_)
        return;
    const int row = list_->shownRow();
    const QString path = row < 0 ? QString() : list_->model()->filePath(row);
    if (path != shownPath_ || tree_->currentFolder() != list_->directory())
        followSelection();
}

void TQuillbeck::clearFileInfo()
{
    const bool nothingSelected = isExplorerStyle() ? list_->selectedCount() == 0
                                                   : (!listStyle_ || listStyle_->selectedCount() == 0);
    if (nothingSelected) {
        shownPath_.clear();
        for (const char* name : {"mpglabel", "langlabel", "khzlabel", "bitlabel", "sizelabel", "encoder"})
            label(QString::fromLatin1(name))->clear();
        QLabel* tagState = label(QStringLiteral("Label22"));
        tagState->setText(message(msg::KeinTagGefunden));
        QFont f = tagState->font();
        f.setBold(false);
        tagState->setFont(f);
        emit pageSignals_->fileInfoCleared();
    }
    label(QStringLiteral("Label24"))->clear();
}

void TQuillbeck::aktuClick()
{
    const QString folder = tree_->currentFolder();
    refreshing_ = true;
    if (!folder.isEmpty() && folder != list_->directory())
        list_->setDirectory(folder);
    tree_->refreshCurrent();
    list_->refresh();
    refreshing_ = false;
    clearFileInfo();
    // A refresh follows changed files: the selected entry is read again.
    if (list_->selectedCount() > 0)
        followSelection();
}

void TQuillbeck::button3Click()
{
    if (isExplorerStyle())
        list_->selectAll();
    else if (listStyle_)
        listStyle_->selectAll();
}

void TQuillbeck::Button4Click()
{
    list_->clearSelection();
}

void TQuillbeck::Auswahlinvertieren1Click()
{
    if (isExplorerStyle())
        list_->invertSelection();
    else if (listStyle_)
        listStyle_->invertSelection();
}

void TQuillbeck::Umbenennen1Click()
{
    if (!isExplorerStyle()) {
        if (listStyle_)
            listStyle_->editSelected();
        return;
    }
    if (tree_->hasFocus()) {
        if (tree_->currentIndex().isValid())
            tree_->edit(tree_->currentIndex());
        return;
    }
    list_->editFirstSelected();
}

void TQuillbeck::followRename(const QString& oldPath, const QString& newPath)
{
    // The tree follows the file system by itself; only a renamed current
    // folder must be chosen again under its new name.
    const QString current = tree_->currentFolder();
    if (current == oldPath || current.startsWith(withBackslash(oldPath)))
        showFolder(newPath + current.mid(oldPath.size()));
    // Also while the list-style page is hidden: an entry left on the old
    // name would make the next operation on the list miss the file.
    if (listStyle_)
        listStyle_->followRename(oldPath, newPath);
}

void TQuillbeck::createUndoServices()
{
    UndoServices::Host host;
    host.window = this;
    host.options = [this]() -> const Options& { return options_; };
    host.listFolder = [this] { return list_->directory(); };
    host.followRename = [this](const QString& o, const QString& n) { followRename(o, n); };
    host.errorCountText = [this] { return message(5); };
    host.afterUndo = [this] {
        clearFileInfo();
        aktuClick();
    };
    host.statusText = [this](const QString& text) { showStatusText(text); };
    undo_ = new UndoServices(std::move(host), this);
    undo_->attach(command(QStringLiteral("Undo1")), undomenu_);
    undo_->start();
}
