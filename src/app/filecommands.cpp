// The file-list commands that change the file system: delete to the trash,
// new folder, copy, cut and paste, and the properties of an entry.
#include "config/messagetable.h"
#include "app/renamer.h"
#include "config/appfolder.h"
#include "filelist/ui/filelistview.h"
#include "filelist/fileoperations.h"
#include "filelist/ui/drivebar.h"
#include "filelist/ui/shelltree.h"
#include "platform/trash.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

// A folder opens in this window, anything else in the program the desktop has set for it. A row
// without a path does nothing.
void TQuillbeck::executeEntry(int row)
{
    const QString path = list_->model()->filePath(row);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).isDir())
        showFolder(path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

namespace {
// One path is asked about by its bare name, "/a/b.txt" as "b.txt"; three paths only by their
// number. Yes is the default button, so Enter confirms.
bool confirmTrash(QWidget* parent, const QStringList& paths)
{
    const QString text = paths.size() == 1
                             ? QStringLiteral("Soll \"%1\" in den Papierkorb verschoben werden?")
                                   .arg(QFileInfo(paths.first()).fileName())
                             : QStringLiteral("Sollen diese %1 Elemente in den Papierkorb verschoben werden?")
                                   .arg(paths.size());
    return QMessageBox::question(parent, QStringLiteral("Löschen bestätigen"), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

// An empty list shows nothing, so callers can pass their result without checking it. Several
// failures share one box, one per line.
void reportFailures(QWidget* parent, const QStringList& failures)
{
    if (!failures.isEmpty())
        QMessageBox::critical(parent, QStringLiteral("Fehler beim Löschen"), failures.join(QLatin1Char('\n')));
}
} // namespace

// While a name is being edited nothing is deleted, so the key that deletes text in the editor
// cannot remove the entry.
void TQuillbeck::deleteSelectedEntries()
{
    const QStringList paths = list_->selectedPaths();
    if (paths.isEmpty() || list_->isEditing())
        return;
    if (confirmTrash(this, paths)) {
        QStringList failures;
        // One failure does not stop the loop; it is noted and the remaining paths are still tried.
        for (const QString& p : paths) {
            QString error;
            // Both values go in with one arg call. Chained calls would take a "%2" inside a file
            // name for the next placeholder.
            if (!platform::moveToTrash(p, &error))
                failures.append(QStringLiteral("%1: %2").arg(p, error));
        }
        reportFailures(this, failures);
    }
    aktuClick();
}

// A folder whose upper level is the folder itself, such as a root, is refused: there would be no
// parent to show afterwards.
void TQuillbeck::deleteTreeFolder()
{
    const QString folder = tree_->currentFolder();
    if (folder.isEmpty() || levelUpPath(folder) == folder)
        return;
    if (!confirmTrash(this, {folder}))
        return;
    // Taken from the path before the move; on success the window changes to this parent, on
    // failure it stays where it is.
    const QString parent = levelUpPath(folder);
    QString error;
    if (!platform::moveToTrash(folder, &error)) {
        reportFailures(this, {QStringLiteral("%1: %2").arg(folder, error)});
        return;
    }
    showFolder(parent);
}

void TQuillbeck::showProperties(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    // The folder is summarised only when path is one; for a file the empty summary is never read.
    const FolderSummary s = info.isDir() ? summarizeFolder(path) : FolderSummary{};
    // A root such as "/" has no file name, so the whole path stands in as the title.
    QString text = QStringLiteral("%1\n\nOrt: %2\n").arg(info.fileName().isEmpty() ? path : info.fileName(),
                                                         info.absolutePath());
    // Fixed to German, whatever the system locale, to match the texts: 1234567 bytes reads
    // "1.234.567".
    const QLocale de(QLocale::German);
    if (info.isDir())
        text += QStringLiteral("Inhalt: %1 Dateien, %2 Ordner\nGröße: %3 Bytes\n")
                    .arg(s.files)
                    .arg(s.folders)
                    .arg(de.toString(s.bytes));
    else
        text += QStringLiteral("Größe: %1 Bytes\n").arg(de.toString(info.size()));
    text += QStringLiteral("Geändert: %1\n").arg(de.toString(info.lastModified(), QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    // The question is reversed: a writable entry answers "Nein".
    text += QStringLiteral("Schreibgeschützt: %1").arg(info.isWritable() ? QStringLiteral("Nein") : QStringLiteral("Ja"));
    QMessageBox::information(this, QStringLiteral("Eigenschaften"), text);
}

// Creates the folder first and lets the user rename it afterwards, so cancelling the edit still
// leaves a folder with the default name.
void TQuillbeck::newFolder()
{
    const QString folder = list_->directory();
    if (folder.isEmpty())
        return;
    QString error;
    const QString created = createNewFolder(folder, message(msg::NeuerOrdner), &error);
    if (created.isEmpty()) {
        QMessageBox::critical(this, windowTitle(), error);
        return;
    }
    // The model must know the new folder before its row can be looked up. If it is not found, the
    // folder exists but no editor opens.
    list_->refresh();
    const int row = list_->model()->rowOfName(QFileInfo(created).fileName());
    if (row >= 0) {
        // Clearing the old selection matters, because editFirstSelected would otherwise start on
        // an entry selected earlier.
        list_->selectionModel()->select(list_->model()->index(row, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        list_->editFirstSelected();
    }
}

// No file is touched here. The cut flag travels with the paths in the clipboard data and takes
// effect when pasteFiles reads it back.
void TQuillbeck::copyOrCut(bool cut)
{
    const QStringList paths = list_->selectedPaths();
    if (paths.isEmpty())
        return;
    QApplication::clipboard()->setMimeData(clipboardData(paths, cut));
}

void TQuillbeck::pasteFiles()
{
    const ClipboardFiles files = clipboardFiles(QApplication::clipboard()->mimeData());
    putFiles(files);
    // Cut paths serve for one paste only, since they name places the files have left; copied ones
    // stay for further pastes.
    if (files.cut && !files.paths.isEmpty())
        QApplication::clipboard()->clear();
}

// Takes the same route as a paste, with move in the role of the cut flag, but leaves the clipboard
// alone.
void TQuillbeck::dropFiles(const QStringList& paths, bool move)
{
    putFiles(ClipboardFiles{paths, move});
}

void TQuillbeck::putFiles(const ClipboardFiles& files)
{
    const QString folder = list_->directory();
    if (files.paths.isEmpty() || folder.isEmpty())
        return;
    const QStringList failures = pasteInto(folder, files);
    if (!failures.isEmpty())
        QMessageBox::critical(this, QStringLiteral("Einfügen"), failures.join(QLatin1Char('\n')));
    // Reached with failures too, since other paths of the same batch may have gone through.
    aktuClick();
}

// pos is in global coordinates, as popup needs them. The paste action is shared and not made per
// menu, so its enabled state is set from the clipboard before a menu opens.
void TQuillbeck::showListMenu(const QPoint& pos, bool onEntry)
{
    command(QStringLiteral("Einfgen1"))
        ->setEnabled(!clipboardFiles(QApplication::clipboard()->mimeData()).paths.isEmpty());
    if (!onEntry) {
        plaintext_->popup(pos);
        return;
    }
    // An entry's own commands, then the list's.
    auto* menu = new QMenu(this);
    // popup returns at once, so the menu cannot live on the stack; it deletes itself on closing.
    // The shared actions added from command() are not owned by it and survive.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QList<int> rows = list_->selectedRows();
    if (rows.size() == 1)
        menu->addAction(QStringLiteral("Öffnen"), this, [this, row = rows.first()] { executeEntry(row); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Ausschneiden"), this, [this] { copyOrCut(true); });
    menu->addAction(QStringLiteral("Kopieren"), this, [this] { copyOrCut(false); });
    menu->addAction(command(QStringLiteral("Einfgen1")));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Löschen"), this, &TQuillbeck::deleteSelectedEntries);
    menu->addAction(command(QStringLiteral("Umbenennen1")));
    menu->addSeparator();
    // The path is fetched now and not at the click, so the properties shown belong to the entry
    // the menu was opened on.
    if (rows.size() == 1)
        menu->addAction(QStringLiteral("Eigenschaften"), this,
                        [this, path = list_->model()->filePath(rows.first())] { showProperties(path); });
    menu->popup(pos);
}

void TQuillbeck::showTreeMenu(const QPoint& pos)
{
    const QModelIndex at = tree_->indexAt(pos);
    if (!at.isValid())
        return;
    // The entries below act on the tree's current folder, not on pos, so the folder under the
    // pointer has to become current first.
    tree_->setCurrentIndex(at);
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(command(QStringLiteral("Ordner1")));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Umbenennen"), this, [this] { tree_->edit(tree_->currentIndex()); });
    menu->addAction(QStringLiteral("Löschen"), this, &TQuillbeck::deleteTreeFolder);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Eigenschaften"), this, [this] { showProperties(tree_->currentFolder()); });
    // Unlike in showListMenu, pos is relative to the viewport here, as indexAt expects, and must
    // be mapped for popup.
    menu->popup(tree_->viewport()->mapToGlobal(pos));
}
