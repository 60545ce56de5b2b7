/*
 * Asks for a target file and passes it, with the names of the selected files, to the playlist
 * writer. The names are taken when the dialog has been accepted, and cancelling ends the command
 * without a message. An error text that comes back is shown with the path in front.
 */
#include "playlist/ui/playlistcommand.h"

#include "config/messagetable.h"
#include "filelist/m3u.h"
#include "filelist/prompt.h"
#include "filelist/ui/pagehost.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

// The page signals object is the QObject parent and deletes this command; the bound lambda holds
// this and must not be called after that.
PlaylistCommand::PlaylistCommand(PageHost& host) : QObject(&host.pageSignals()), host_(host)
{
    host_.bindCommand(QStringLiteral("Playlisterzeugen1"), [this] { playlistclick(); });
}

QString PlaylistCommand::proposedPath() const
{
    const QString folder = host_.currentFolder();
    return QDir(folder).filePath(playlist::proposedName(folder));
}

void PlaylistCommand::playlistclick()
{
    QFileDialog dialog(host_.dialogParent(), host_.message(msg::PlaylistErzeugen), proposedPath(),
                       QStringLiteral("Winamp Playlist (*.m3u)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("m3u"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    QStringList names;
    for (const QString& f : host_.fileListSelection())
        names << QFileInfo(f).fileName();
    // The count tells an empty list apart from a list with nothing selected, which names alone
    // cannot show.
    const QString error = playlist::schreibeplaylist(path, names, host_.fileListCount() > 0, host_.prompt(),
                                                     host_.message(msg::ZurPlaylist));
    if (!error.isEmpty())
        host_.prompt().error(path + QStringLiteral(": ") + error);
}
