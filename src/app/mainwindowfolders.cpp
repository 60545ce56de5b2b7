// The main window's folder: the tree's folder, going up, a folder handed over
// by a second start, and the filter box's mask.
#include "app/renamer.h"

#include "app/operationpages.h"
#include "app/statusprogress.h"
#include "filelist/ui/drivebar.h"
#include "filelist/ui/filelistview.h"
#include "filelist/ui/shelltree.h"
#include "undo/ui/undoservices.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>

// Changes folders through the tree: showFolder only asks the tree, and its folderChanged signal
// leads to onTreeFolderChanged, which updates the remembered label and the file list. Going up and
// a path handed over take the same way. The filter box's text is reduced to a mask, which
// applyMask gives to the list.
bool TQuillbeck::showFolder(const QString& folder)
{
    return tree_->showFolder(folder);
}

QString TQuillbeck::currentFolder() const
{
    return tree_->currentFolder();
}

void TQuillbeck::onTreeFolderChanged(const QString& folder)
{
    if (folder.isEmpty())
        return;
    dirtreedir_->setText(folder);
    // Skips a second reading when the list already shows this folder.
    if (folder != list_->directory())
        list_->setDirectory(folder);
}

void TQuillbeck::levelup1Click()
{
    const QString current = tree_->currentFolder();
    const QString up = levelUpPath(current);
    // An unchanged path means there is no level above.
    if (up != current)
        showFolder(up);
}

void TQuillbeck::handOver(const QString& text)
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    const QFileInfo info(text);
    showFolder(info.isFile() ? info.absolutePath() : text);
}

// --- filter box ----------------------------------------------------------------

void TQuillbeck::filterBoxEntered()
{
    const QString text = filterBox_->currentText();
    const QString mask = maskOfFilterText(text);
    bool known = false;
    // Masks are compared, not texts, so the same mask under another caption is not added twice.
    for (int i = 0; i < filterBox_->count() && !known; ++i)
        known = maskOfFilterText(filterBox_->itemText(i)) == mask;
    if (!known && !mask.isEmpty())
        filterBox_->addItem(text);
    filterBox_->setEditText(text);
    applyMask(mask);
}

void TQuillbeck::applyFilterBox()
{
    filterBoxEntered();
}

void TQuillbeck::applyMask(const QString& mask)
{
    // An empty mask leaves the previous filter in force.
    if (mask.isEmpty())
        return;
    list_->setFilters({mask});
}
