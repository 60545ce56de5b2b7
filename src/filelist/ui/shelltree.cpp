#include "filelist/ui/shelltree.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

ShellTree::ShellTree(QWidget* parent) : QTreeView(parent), fs_(new QFileSystemModel(this))
{
    setObjectName(QStringLiteral("ShellTree1"));
    fs_->setFilter(QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::Drives);
    fs_->setReadOnly(false);
    fs_->setRootPath(QString());
    setModel(fs_);
    for (int c = 1; c < fs_->columnCount(); ++c)
        hideColumn(c);
    header()->hide();
    setUniformRowHeights(true);
    // Only the rename command (F2) edits a folder's name; a click just chooses it.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    // Folders load in the background: keep the chosen one in view while its
    // parents fill in.
    // The model sorts a little after loading, so the scroll waits for that.
    scrollTimer_ = new QTimer(this);
    scrollTimer_->setSingleShot(true);
    scrollTimer_->setInterval(120);
    connect(scrollTimer_, &QTimer::timeout, this, [this] {
        const QModelIndex i = fs_->index(pending_);
        if (i.isValid() && i == currentIndex())
            scrollTo(i, QAbstractItemView::PositionAtCenter);
        else
            pending_.clear();
    });
    connect(fs_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        if (!pending_.isEmpty() && pending_.startsWith(loaded))
            scrollTimer_->start();
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex&, const QModelIndex&) { emit folderChanged(currentFolder()); });
}

QString ShellTree::currentFolder() const
{
    const QModelIndex i = currentIndex();
    if (!i.isValid())
        return {};
    QString path = QDir::toNativeSeparators(fs_->filePath(i));
    while (path.size() > 1 && path.endsWith(QDir::separator()))
        path.chop(1);
    return path;
}

bool ShellTree::showFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return false;
    const QModelIndex i = fs_->index(info.absoluteFilePath());
    if (!i.isValid())
        return false;
    for (QModelIndex p = i.parent(); p.isValid(); p = p.parent())
        expand(p);
    setCurrentIndex(i);
    scrollTo(i, QAbstractItemView::PositionAtCenter);
    pending_ = info.absoluteFilePath();
    return true;
}

void ShellTree::refreshCurrent()
{
    // The model follows changes through its own watcher; re-reading the
    // folder's node picks up what a watcher may have missed.
    const QString folder = currentFolder();
    if (folder.isEmpty())
        return;
    fs_->setRootPath(QString());
    const QModelIndex i = fs_->index(folder);
    if (i.isValid() && fs_->canFetchMore(i))
        fs_->fetchMore(i);
    viewport()->update();
}

void ShellTree::keyPressEvent(QKeyEvent* event)
{
    if (!isEditing() && event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit deletePressed();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && event->modifiers() == Qt::AltModifier) {
        emit propertiesRequested();
        return;
    }
    QTreeView::keyPressEvent(event);
}
